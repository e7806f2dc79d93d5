/*
 * Builds specs for a plain GET, a form POST and a raw POST, leaving headers and time-outs at their
 * defaults for the caller to adjust.
 */
#include "platform/net/http_request_spec.h"

namespace engine::net {

HttpRequestSpec HttpRequestSpec::Get(std::string url) {
  HttpRequestSpec spec;
  spec.method = HttpMethod::GET;
  spec.url = std::move(url);
  return spec;
}

HttpRequestSpec HttpRequestSpec::PostForm(std::string url, std::vector<FormField> fields) {
  HttpRequestSpec spec;
  spec.method = HttpMethod::POST;
  spec.url = std::move(url);
  spec.form = std::move(fields);
  return spec;
}

HttpRequestSpec HttpRequestSpec::PostRaw(std::string url, std::string contentType,
                                         std::string body) {
  HttpRequestSpec spec;
  spec.method = HttpMethod::POST;
  spec.url = std::move(url);
  spec.contentType = std::move(contentType);
  // Once set, even to an empty string, rawBody is sent in place of form.
  spec.rawBody = std::move(body);
  return spec;
}

}  // namespace engine::net
