#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine::net {

enum class HttpMethod { GET, POST };

// One request header, sent as "name: value". An empty value is sent as an empty header.
struct HttpHeader {
  std::string name;
  std::string value;
};

// One field of a URL-encoded form. A field without a value is left out of the body.
struct FormField {
  std::string name;
  std::optional<std::string> value;
};

// What to send. The URL is passed to libcurl as given: a GET carries its query string in the URL,
// already escaped by the caller. A POST sends either the form (fields in the order they are held,
// as application/x-www-form-urlencoded) or, when rawBody is set, those bytes with contentType.
struct HttpRequestSpec {
  HttpMethod method = HttpMethod::GET;
  std::string url;
  std::vector<HttpHeader> headers;  // sent in this order, after the body's Content-Type
  std::vector<FormField> form;
  std::optional<std::string> rawBody;
  std::string contentType;  // of rawBody; a Content-Type in headers takes its place
  // Limit on the whole request, and on reaching the server (TCP connect and, for https, the TLS
  // handshake). Zero means no limit of its own: a zero connect limit leaves only the total one.
  std::chrono::milliseconds timeout{std::chrono::seconds(30)};
  std::chrono::milliseconds connectTimeout{0};

  static HttpRequestSpec Get(std::string url);
  static HttpRequestSpec PostForm(std::string url, std::vector<FormField> fields);
  static HttpRequestSpec PostRaw(std::string url, std::string contentType, std::string body);
};

}  // namespace engine::net
