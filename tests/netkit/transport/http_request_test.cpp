/*
 * Checks how a request turns its parameter list into a form body, a GET query, a JSON body and an
 * encrypted envelope, and which text it signs each time. The fixture puts a settings object with
 * fixed keys into a scene and sets the server clock, so the expected signatures can be written
 * out: SHA-1 over the sorted name=value pairs joined by "&", with the auth key appended. Tests
 * build a request, encode it, then compare the output or the signing text and digest that encoding
 * leaves in the request. The kit state is shared between tests, so it is reset before and after
 * each one.
 */
#include "netkit/transport/http_request.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "netkit/kit/function_define.h"
#include "netkit/kit/permission.h"
#include "netkit/kit/server_time_tool.h"
#include "netkit/transport/http_manager.h"
#include "platform/core/player_prefs.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/crypto/digest.h"
#include "platform/net/http_request_spec.h"
#include "tests/netkit/kit_state.h"
#include "tests/netkit/log_capture.h"
#include "tests/platform/crypto/python_peer.h"

using netkit::HttpRequest;
using netkit::Json;
using netkit_test::LogCapture;

namespace {

// Appended to the signing text with no separator, so the last value and the key run together.
constexpr const char* kAuthKey = "test-auth-key-0123";
// 16 bytes, which selects AES-128. The envelope test names aes-128-cbc in its openssl command, so
// a key of another length would need that command changed too.
constexpr const char* kEncryptKey = "0123456789abcdef";

using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs FormOf(const engine::net::HttpRequestSpec& outgoing) {
  Pairs out;
  for (const auto& f : outgoing.form) out.emplace_back(f.name, f.value.value_or("<none>"));
  return out;
}

// Order and duplicates are kept, so comparing the result also checks the order in which fields are
// sent.
std::vector<std::string> Names(const Pairs& pairs) {
  std::vector<std::string> out;
  for (const auto& p : pairs) out.push_back(p.first);
  return out;
}

std::string Sha1(const std::string& s) { return engine::crypto::Sha1Hex(s).value(); }

// A scene holding the settings object, so that requests read the auth key from it.
class HttpRequestTest : public ::testing::Test {
 protected:
  // The keys are filled in before Begin, so the component already holds them when the scene
  // starts. The clock is set after the reset, and most expected texts below contain this very
  // number.
  void SetUp() override {
    netkit_test::ResetKitState();
    fd_ = scene_.CreateObject("FunctionDefine")->AddComponent<netkit::FunctionDefine>();
    fd_->authKey = kAuthKey;
    fd_->messageEncryptKey = kEncryptKey;
    fd_->isOpenMessageEncrypt = true;
    scene_.Begin();
    netkit::ServerTimeTool::Set(1700000000);
  }
  void TearDown() override { netkit_test::ResetKitState(); }
  // The request is held by a shared pointer because Post refuses one that is not. The result
  // callback is empty, since these tests look at what is encoded and not at a reply.
  static std::shared_ptr<HttpRequest> Make(const char* api = "charge/create/") {
    auto r = std::make_shared<HttpRequest>(HttpRequest::delegate_OnResult());
    r->api = api;
    return r;
  }
  // Encoding changes the request: it can add a timestamp to Params, and it fills signature (the
  // signed text) and signatured (its digest). Calling this twice on one request therefore plays
  // the part of a retry.
  static Pairs Encode(HttpRequest& r) {
    engine::net::HttpRequestSpec outgoing;
    r.SetHttpFields(outgoing);
    return FormOf(outgoing);
  }

  engine::Scene scene_;
  // Points at a component of an object in scene_ and is not deleted here. Tests change settings
  // through it after the scene has begun.
  netkit::FunctionDefine* fd_ = nullptr;
};

TEST_F(HttpRequestTest, EmptyRequestSendsOnlyTimestampAndSignature) {
  auto r = Make();
  const Pairs form = Encode(*r);
  const std::string ts = std::to_string(netkit::ServerTimeTool::ServerTimeSpanSecondsInt32());
  ASSERT_EQ(Names(form), (std::vector<std::string>{"timestamp", "signature"}));
  EXPECT_EQ(form[0].second, ts);
  // With a single pair there is no "&", so the text is "timestamp=1700000000test-auth-key-0123"
  // while the clock still shows the value from SetUp.
  EXPECT_EQ(r->signature, "timestamp=" + ts + kAuthKey);
  EXPECT_EQ(form[1].second, Sha1("timestamp=" + ts + kAuthKey));
}

// The signature is computed over the sorted pairs on both attempts, although the first body goes
// out in insertion order. That is why the digests agree while the field order differs.
TEST_F(HttpRequestTest, FirstAttemptInInsertionOrderRetrySortedWithSameTimestampAndSignature) {
  auto r = Make();
  r->AddParam("name", "paypal");
  r->AddParam("charge_id", std::int32_t{1});
  const Pairs first = Encode(*r);
  netkit::ServerTimeTool::Set(1700000999);  // the clock moves on between attempts
  // The second encoding finds the timestamp stored by the first and keeps it. Taking the new clock
  // value here would change the signing text and with it the digest.
  const Pairs retry = Encode(*r);

  EXPECT_EQ(Names(first),
            (std::vector<std::string>{"name", "charge_id", "timestamp", "signature"}));
  EXPECT_EQ(Names(retry),
            (std::vector<std::string>{"charge_id", "name", "timestamp", "signature"}));
  EXPECT_EQ(first[2].second, "1700000000");
  EXPECT_EQ(retry[2].second, "1700000000");
  EXPECT_EQ(first[3].second, retry[3].second);
  EXPECT_EQ(first[3].second,
            Sha1(std::string("charge_id=1&name=paypal&timestamp=1700000000") + kAuthKey));
  // The three are name, charge_id and timestamp. The signature is sent but not stored in the list,
  // so a retry does not sign the earlier signature.
  EXPECT_EQ(r->Params.size(), 3u);  // no second timestamp
}

TEST_F(HttpRequestTest, TimestampRules) {
  // An existing timestamp is kept; with updateTimestamp it is replaced in place.
  auto kept = Make();
  kept->AddParam("timestamp", std::int32_t{42});
  kept->AddParam("a", "x");
  // The body keeps timestamp ahead of a, as they were added, while the signing text has a first.
  EXPECT_EQ(Encode(*kept),
            (Pairs{{"timestamp", "42"},
                   {"a", "x"},
                   {"signature", Sha1(std::string("a=x&timestamp=42") + kAuthKey)}}));

  auto updated = Make();
  updated->AddParam("timestamp", std::int32_t{42});
  updated->updateTimestamp = true;
  EXPECT_EQ(Encode(*updated)[0], (std::pair<std::string, std::string>{"timestamp", "1700000000"}));

  // SetNotUpdateTimestamp on a list that holds one leaves two; both are sent and signed, and
  // the stable sort keeps them in insertion order.
  auto twice = Make();
  twice->AddParam("timestamp", std::int32_t{7});
  twice->SetNotUpdateTimestamp(9);
  const Pairs form = Encode(*twice);
  EXPECT_EQ(Names(form), (std::vector<std::string>{"timestamp", "timestamp", "signature"}));
  EXPECT_EQ(twice->signature, std::string("timestamp=7&timestamp=9") + kAuthKey);
  // With two timestamps in the list the getter answers with the first one, 7, and not the later 9.
  EXPECT_EQ(twice->GetParamTimeStamp(), 7);
}

TEST_F(HttpRequestTest, SortIsStableByteOrder) {
  struct Case {
    // A vector of pairs and not a map, because duplicate keys and insertion order are what is
    // being tested.
    std::vector<std::pair<std::string, std::string>> params;
    std::string signingText;
  };
  // Each case brings its own timestamp, so encoding adds none and the signing text does not depend
  // on the clock. In the second case the leading bytes are 0x39, 0x42, 0x5F and 0x62, which gives
  // the order 9, B, _x, b.
  const Case cases[] = {
      // Equal keys keep their insertion order, every time.
      {{{"k", "b"}, {"k", "a"}, {"timestamp", "1"}}, "k=b&k=a&timestamp=1"},
      // Byte order: upper case before "_" before lower case, digits first; no locale folding.
      {{{"b", "1"}, {"B", "2"}, {"_x", "3"}, {"9", "4"}, {"timestamp", "1"}},
       "9=4&B=2&_x=3&b=1&timestamp=1"},
      // A "file" pair is signed only when it sorts first.
      {{{"file", "f"}, {"zed", "1"}, {"timestamp", "1"}}, "file=f&timestamp=1&zed=1"},
      {{{"file", "f"}, {"abc", "1"}, {"timestamp", "1"}}, "abc=1&timestamp=1"},
  };
  for (const Case& c : cases) {
    auto r = Make();
    for (const auto& [k, v] : c.params) r->AddParam(k, v);
    const Pairs form = Encode(*r);
    EXPECT_EQ(r->signature, c.signingText + kAuthKey) << c.signingText;
    EXPECT_EQ(form.back().second, Sha1(c.signingText + kAuthKey)) << c.signingText;
    // The extra field is the signature. In the last case "abc" sorts before "file", so only two
    // pairs are signed, yet all three are sent and the form has 3 + 1 = 4 fields.
    EXPECT_EQ(form.size(), c.params.size() + 1) << "every pair is sent: " << c.signingText;
  }
}

TEST_F(HttpRequestTest, PairsWithoutValueOrKeyAreReportedAndLeftOutOfBodyAndSignature) {
  LogCapture log;
  auto r = Make("charge/webview/commit");
  // An empty optional means no value at all, which is reported as Value=null. The pair added next
  // has a value but an empty name, which is reported as Key=null.
  r->AddParam("order_id", std::optional<std::string>());
  r->AddParam("", "orphan");
  r->AddParam("end_url", "u");
  const Pairs form = Encode(*r);
  EXPECT_EQ(Names(form), (std::vector<std::string>{"end_url", "timestamp", "signature"}));
  // The missing value is not signed, so the server's check over what it received matches.
  EXPECT_EQ(r->signature.find("order_id"), std::string::npos);
  EXPECT_TRUE(log.Has("HttpRequest WWWForm 错误 api=charge/webview/commit error:Value=null"));
  EXPECT_TRUE(log.Has("HttpRequest WWWForm 错误 api=charge/webview/commit error:Key=null"));

  Json body = Json::parse(Make("x")->GenPostByteData());  // an empty request still encodes
  EXPECT_TRUE(body.contains("signature"));
  // The JSON path makes the same check as the form path but reports it under GenPostData, so the
  // log tells which encoder met the bad pair.
  auto j = Make("charge/webview/commit");
  j->AddParam("order_id", std::optional<std::string>());
  j->GenPostByteData();
  EXPECT_TRUE(log.Has("HttpRequest GenPostData 错误 api=charge/webview/commit error:Value=null"));
}

TEST_F(HttpRequestTest, GetQueryEscapesAmpersandsAndSignsPictureValuesEscaped) {
  auto r = Make("user/info");
  r->isGet = true;
  // Both values contain "&" and both are escaped in the query. In the signing text only
  // picture_url has the escaped form a%26b, while note is signed as the raw c&d.
  r->AddParam("picture_url", "a&b");
  r->AddParam("note", "c&d");
  const std::string query = r->GenGetParams();
  // In a query the signature comes first, unlike in the form and JSON bodies, where it is last.
  // Its value can be taken from the request because GenGetParams has already filled signatured.
  EXPECT_EQ(query,
            "signature=" + r->signatured + "&note=c%26d&picture_url=a%26b&timestamp=1700000000");
  EXPECT_EQ(r->signature,
            std::string("note=c&d&picture_url=a%26b&timestamp=1700000000") + kAuthKey);
}

TEST_F(HttpRequestTest, JsonBodyHasStringValuesAndTheSignatureLast) {
  auto r = Make();
  r->AddParam("count", std::int32_t{5});
  r->AddParam("name", "x");
  const std::string text = r->GenPostByteData();
  // Compared as text and not as parsed JSON, so that the quotes around the number 5 and the order
  // of the members are checked as well.
  EXPECT_EQ(text, R"({"count":"5","name":"x","timestamp":"1700000000","signature":")" +
                      Sha1(std::string("count=5&name=x&timestamp=1700000000") + kAuthKey) + "\"}");
}

TEST_F(HttpRequestTest, SigningTextsAreNeverLoggedAndAreWipedWhenTheRequestEnds) {
  LogCapture log;
  auto r = Make();
  r->UseEncrypt();
  r->AddParam("name", "paypal");
  ASSERT_EQ(r->needLog, 2);
  Encode(*r);
  // Encode fills signature, and building the envelope fills encryptSignature. Both must have run
  // for the wipe below to have something to clear.
  const auto envelope = netkit::HttpManager::CheckUseEncryptData(*r);
  ASSERT_TRUE(envelope);
  // These two hits show that logging did take place. Without them, the missing auth key in the log
  // would prove nothing.
  EXPECT_TRUE(log.Has("【Request charge/create/】"));
  EXPECT_TRUE(log.Has("【Request charge/create/】EncryptSignature"));
  EXPECT_FALSE(log.Has(kAuthKey)) << log.All();
  EXPECT_FALSE(r->signature.empty());
  EXPECT_FALSE(r->encryptSignature.empty());
  // Both signing texts contain the auth key in plain form, so they are cleared. The digest stays
  // readable.
  r->WipeSecrets();
  EXPECT_TRUE(r->signature.empty());
  EXPECT_TRUE(r->encryptSignature.empty());
  EXPECT_FALSE(r->signatured.empty());  // the digest is not a secret
}

TEST_F(HttpRequestTest, EnvelopeWithoutAUsableKeyIsNotMade) {
  fd_->messageEncryptKey = "short";
  auto r = Make();
  r->UseEncrypt();
  // The key "short" has 5 bytes, which is no AES key length. The result is empty; the call does
  // not fall back to the plain body while encryption is switched on.
  EXPECT_FALSE(netkit::HttpManager::CheckUseEncryptData(*r));
  // With the setting off the plain body goes out, as the server expects then.
  fd_->isOpenMessageEncrypt = false;
  // The unusable key is still set here, so this also shows that the key does not matter once
  // encryption is off.
  const auto plain = netkit::HttpManager::CheckUseEncryptData(*r);
  ASSERT_TRUE(plain);
  EXPECT_FALSE(Json::parse(*plain).contains("encrypted"));
}

// The digest of a known signing text, computed by python's hashlib.
TEST_F(HttpRequestTest, SignatureMatchesAnIndependentSha1) {
  if (!crypto_test::HavePython()) GTEST_SKIP() << "python3 is not installed";
  auto r = Make();
  // Holds non-ASCII characters, spaces and an "&". The signature covers the raw UTF-8 bytes with
  // nothing escaped.
  r->AddParam("name", "名字 & more");
  r->AddParam("charge_id", std::int32_t{-12});
  r->AddParam("timestamp", std::int32_t{1700000000});
  Encode(*r);
  // The script reads its input from the file named by argv[1] and writes to the one named by
  // argv[2], so the text needs no shell quoting.
  const auto digest = crypto_test::RunPython(
      "import hashlib, sys\n"
      "data = open(sys.argv[1], 'rb').read()\n"
      "open(sys.argv[2], 'w').write(hashlib.sha1(data).hexdigest())\n",
      std::string("charge_id=-12&name=名字 & more&timestamp=1700000000") + kAuthKey);
  ASSERT_TRUE(digest);
  EXPECT_EQ(r->signatured, *digest);
}

// The envelope opened by python's base64 and zlib and the openssl command.
TEST_F(HttpRequestTest, EnvelopeOpensWithIndependentTools) {
  if (!crypto_test::HavePython()) GTEST_SKIP() << "python3 is not installed";
  if (std::system("command -v openssl >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "openssl is not installed";
  auto r = Make();
  r->UseEncrypt();
  r->AddParam("name", "paypal");
  r->AddParam("charge_id", std::int32_t{3});
  const auto envelope = netkit::HttpManager::CheckUseEncryptData(*r);
  ASSERT_TRUE(envelope);
  const Json outer = Json::parse(*envelope);
  // Collects the member names in the order they were written. The parentheses around the lambda
  // stop the preprocessor from taking the comma in [key, v] as a macro argument separator.
  ASSERT_EQ(std::vector<std::string>({"encrypted", "timestamp", "signature"}), ([&] {
              std::vector<std::string> k;
              for (const auto& [key, v] : outer.items()) k.push_back(key);
              return k;
            })());
  // The outer timestamp is a JSON number, whereas the one inside the encrypted body is the string
  // "1700000000".
  ASSERT_TRUE(outer["timestamp"].is_number_integer());
  EXPECT_EQ(outer["timestamp"].get<int>(), 1700000000);
  EXPECT_EQ(outer["signature"], Sha1("encrypted=" + outer["encrypted"].get<std::string>() +
                                     "&timestamp=1700000000" + kAuthKey));

  // Undoes the layers from the outside in: Base64, zlib, Base64 again, then a 16-byte IV followed
  // by AES-128-CBC cipher text. The key and IV are turned into hex because openssl takes them in
  // that form.
  const auto plain = crypto_test::RunPython(
      "import base64, zlib, subprocess, sys\n"
      "packed = open(sys.argv[1], 'rb').read()\n"
      "cipher = base64.b64decode(zlib.decompress(base64.b64decode(packed, validate=True)),"
      " validate=True)\n"
      "iv, body = cipher[:16], cipher[16:]\n"
      "out = subprocess.run(['openssl', 'enc', '-d', '-aes-128-cbc', '-K',"
      " b'" +
          std::string(kEncryptKey) +
          "'.hex(), '-iv', iv.hex()], input=body,"
          " capture_output=True, check=True).stdout\n"
          "open(sys.argv[2], 'wb').write(out)\n",
      outer["encrypted"].get<std::string>());
  ASSERT_TRUE(plain);
  const Json inner = Json::parse(*plain);
  EXPECT_EQ(inner["name"], "paypal");
  EXPECT_EQ(inner["charge_id"], "3");
  EXPECT_EQ(inner["timestamp"], "1700000000");
  // The inner body carries its own signature over the parameters, separate from the outer one,
  // which covers only encrypted and timestamp.
  EXPECT_EQ(inner["signature"],
            Sha1(std::string("charge_id=3&name=paypal&timestamp=1700000000") + kAuthKey));
}

TEST_F(HttpRequestTest, RequestNotHeldBySharedPointerIsDroppedWithAReport) {
  LogCapture log;
  // Lives on the stack, so no shared pointer owns it and nothing could keep it alive until a reply
  // came. Post logs this and gives the request up.
  HttpRequest r{HttpRequest::delegate_OnResult()};
  r.api = "charge/create/";
  r.Post();
  EXPECT_TRUE(log.Has("not held by a shared pointer"));
}

}  // namespace
