#include "netkit/util/helper_funcs.h"

// GCC 12 with the sanitizers reports std::regex's own std::function members as maybe
// uninitialised; the regex here only cross-checks the e-mail matcher.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <locale>
#include <regex>
#include <set>

#include "tests/netkit/log_capture.h"

using netkit::HelperFuncs;
using netkit_test::LogCapture;

namespace {

// --- money texts -----------------------------------------------------------------------------

struct CashCase {
  double amount;
  const char* text;
};
constexpr CashCase kCash[] = {
    {5, "5"},
    {5.5, "5.5"},
    {5.05, "5.05"},
    {9.99, "9.99"},
    {19.999, "20"},
    {12.3456, "12.35"},
    {0.001, "0.01"},
    {100, "100"},
    {0, "0"},
    {0.1, "0.1"},
    {49.99, "49.99"},
    {500, "500"},
    {1.10, "1.1"},
    {0.00001, "0"},
    {99.995, "100"},
    {2.675, "2.68"},
    {-5.5, "-5.5"},
    {-0.001, "0"},
    {1234567.891, "1234567.9"},
};

TEST(AutoDoubleCash, Table) {
  for (const auto& c : kCash) EXPECT_EQ(HelperFuncs::AutoDoubleCash(c.amount), c.text) << c.amount;
}

// A numeric facet that writes decimal commas, as a German or French device would.
struct CommaPunct : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

TEST(AutoDoubleCash, DecimalCommaLocaleGivesTheSameTexts) {
  const std::locale saved =
      std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
  // Where the machine has a decimal-comma C locale, use it too (it changes printf and strtod).
  const std::string savedC = std::setlocale(LC_NUMERIC, nullptr);
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"})
    if (std::setlocale(LC_NUMERIC, name)) break;
  for (const auto& c : kCash) EXPECT_EQ(HelperFuncs::AutoDoubleCash(c.amount), c.text) << c.amount;
  std::setlocale(LC_NUMERIC, savedC.c_str());
  std::locale::global(saved);
}

TEST(AutoDoubleCash, NotANumberGivesTheEmptyText) {
  LogCapture log;
  EXPECT_EQ(HelperFuncs::AutoDoubleCash(std::nan("")), "");
  EXPECT_EQ(HelperFuncs::AutoDoubleCash(1e308 * 10), "");
  EXPECT_TRUE(log.Has("AutoDoubleCash"));
}

// --- order ids -------------------------------------------------------------------------------

// Sets TZ for one test and puts it back.
class ScopedTz {
 public:
  explicit ScopedTz(const char* tz) {
    if (const char* old = std::getenv("TZ")) saved_ = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~ScopedTz() {
    if (saved_)
      setenv("TZ", saved_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> saved_;
};

std::chrono::system_clock::time_point At(long long unixNanos) {
  return std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(
          std::chrono::nanoseconds(unixNanos)));
}

constexpr long long kMarch7Noon = 1772884800LL;  // 2026-03-07 12:00:00 UTC

TEST(GenerateOrderId, Format) {
  ScopedTz tz("UTC0");
  const std::regex shape(R"(^2026-3-7-(\d+)-(\d{6})-12345$)");
  std::set<std::string> randomParts;
  for (int i = 0; i < 200; ++i) {
    const std::string id =
        HelperFuncs::GenerateOrderId(12345, At(kMarch7Noon * 1000000000LL + 250000000));
    std::smatch m;
    ASSERT_TRUE(std::regex_match(id, m, shape)) << id;
    EXPECT_EQ(m[1].str(), "1772884800250");
    const int r = std::stoi(m[2].str());
    EXPECT_GE(r, 100000);
    EXPECT_LE(r, 999998);
    randomParts.insert(m[2].str());
  }
  // Ids made in the same millisecond differ in the random part (repeats are rare).
  EXPECT_GT(randomParts.size(), 190u);
}

TEST(GenerateOrderId, DateAndMillisecondsAreLocal) {
  // 20:00 UTC on 6 March is 01:30 on 7 March at UTC+5:30.
  ScopedTz tz("IST-5:30");
  const long long unix = kMarch7Noon - 16 * 3600;
  const std::string id = HelperFuncs::GenerateOrderId(42, At(unix * 1000000000LL));
  const std::string expectedMs = std::to_string((unix + 5 * 3600 + 1800) * 1000);
  EXPECT_EQ(id.rfind("2026-3-7-" + expectedMs + "-", 0), 0u) << id;
  EXPECT_EQ(id.substr(id.size() - 3), "-42");
}

TEST(GenerateOrderId, MonthsAndDaysHaveNoLeadingZeros) {
  ScopedTz tz("UTC0");
  const long long dec31 = 1798761600LL - 1;  // 2026-12-31 23:59:59 UTC
  EXPECT_EQ(HelperFuncs::GenerateOrderId(1, At(dec31 * 1000000000LL)).substr(0, 11), "2026-12-31-");
  const long long jan1 = 1767225600LL;  // 2026-01-01 00:00:00 UTC
  EXPECT_EQ(HelperFuncs::GenerateOrderId(1, At(jan1 * 1000000000LL)).substr(0, 9), "2026-1-1-");
}

TEST(GetTimeStamp, HalfMillisecondsRoundToEven) {
  ScopedTz tz("UTC0");
  const long long base = kMarch7Noon * 1000LL;  // an even millisecond count
  struct Case {
    long long extraNanos;
    long long ms;
  };
  const Case cases[] = {{0, base},          {499999, base},      {500000, base},
                        {500001, base + 1}, {1500000, base + 2}, {2500000, base + 2},
                        {1499999, base + 1}};
  for (const auto& c : cases)
    EXPECT_EQ(HelperFuncs::GetTimeStamp(At(base * 1000000LL + c.extraNanos)), std::to_string(c.ms))
        << c.extraNanos;
}

TEST(GetTimeStamp, NowIsCloseToTheLocalClock) {
  const auto now = std::chrono::system_clock::now();
  const long long ms = std::stoll(HelperFuncs::GetTimeStamp());
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  const long long expected =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() +
      local.tm_gmtoff * 1000LL;
  EXPECT_NEAR(static_cast<double>(ms), static_cast<double>(expected), 2000.0);
}

// --- notification ----------------------------------------------------------------------------

TEST(ShowNotification, WritesOneYellowInfoLine) {
  LogCapture log;
  HelperFuncs::ShowNotification("<color=#00FFDFFF>Failed</color>");
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].level, engine::LogLevel::INFO);
  EXPECT_EQ(log.lines[0].text,
            "<color=yellow>ShowNotification = <color=#00FFDFFF>Failed</color></color>");
}

// --- zip packing -----------------------------------------------------------------------------

TEST(Zip, EmptyInputGivesEmptyTextAndLogsNothing) {
  LogCapture log;
  EXPECT_EQ(HelperFuncs::ZipCompress(""), "");
  EXPECT_EQ(HelperFuncs::ZipDecompress(""), "");
  EXPECT_TRUE(log.lines.empty()) << log.All();
}

TEST(Zip, RoundTrips) {
  const std::string texts[] = {
      "a",
      "{\"timestamp\":1700000000,\"name\":\"paypal\",\"charge_id\":1}",
      "\xe4\xbd\xa0\xe5\xa5\xbd, bottles \xf0\x9f\x8d\xbe",
      std::string(100000, 'x'),
      std::string("nul\0inside", 10),
  };
  for (const auto& t : texts) {
    const std::string packed = HelperFuncs::ZipCompress(t);
    ASSERT_FALSE(packed.empty());
    EXPECT_EQ(HelperFuncs::ZipDecompress(packed), t);
  }
}

TEST(Zip, CompressLogsTheCompressedLength) {
  LogCapture log;
  const std::string packed = HelperFuncs::ZipCompress("hello");
  // zlib of "hello" is 13 bytes: 789ccb48cdc9c90700062c0215.
  EXPECT_EQ(packed, "eJzLSM3JyQcABiwCFQ==");
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].text, "ZipCompress compressedData.Length = 13");
  EXPECT_EQ(log.lines[0].level, engine::LogLevel::INFO);
}

TEST(Zip, DecompressesTextPackedElsewhere) {
  // Python: base64.b64encode(zlib.compress("你好, bottles".encode())).
  EXPECT_EQ(HelperFuncs::ZipDecompress("eJx7snfB06V7dRSS8ktKclKLAUd/B9I="),
            "\xe4\xbd\xa0\xe5\xa5\xbd, bottles");
}

TEST(Zip, BadInputGivesEmptyTextAndAnErrorLine) {
  const std::string good = HelperFuncs::ZipCompress(std::string(300, 'q') + "tail");
  const std::string cases[] = {
      "not base64!",
      "aGVsbG8=",                       // Base64 of "hello": not a zlib stream
      good.substr(0, good.size() - 4),  // truncated stream (whole Base64 groups)
      "eJzLSM3JyQcABiwCFA==",           // Adler-32 off by one
  };
  for (const auto& c : cases) {
    LogCapture log;
    EXPECT_EQ(HelperFuncs::ZipDecompress(c), "") << c;
    ASSERT_EQ(log.lines.size(), 1u) << c;
    EXPECT_EQ(log.lines[0].level, engine::LogLevel::ERROR);
    EXPECT_EQ(log.lines[0].text.rfind("ZipDecompress fail ", 0), 0u) << log.lines[0].text;
  }
}

// --- Base64 texts ----------------------------------------------------------------------------

TEST(Base64Text, BothWays) {
  EXPECT_EQ(HelperFuncs::StringToBase64String("app_key"), "YXBwX2tleQ==");
  EXPECT_EQ(HelperFuncs::StringToBase64String(""), "");
  EXPECT_EQ(HelperFuncs::Base64StringToString("YXBwX2tleQ==").value_or("?"), "app_key");
  LogCapture log;
  EXPECT_FALSE(HelperFuncs::Base64StringToString("YXBwX2tleQ").ok());
  EXPECT_TRUE(log.Has("Base64StringToString fail"));
  // Bytes that are not UTF-8 come back with replacement characters.
  EXPECT_EQ(HelperFuncs::Base64StringToString("/w==").value_or("?"), "\xef\xbf\xbd");
}

// --- random ids ------------------------------------------------------------------------------

TEST(CreateRandomIds, LengthAndAlphabet) {
  EXPECT_EQ(HelperFuncs::CreateRandomIds(0), "");
  EXPECT_EQ(HelperFuncs::CreateRandomIds(-3), "");
  std::set<char> seen;
  std::set<std::string> ids;
  for (int i = 0; i < 100; ++i) {
    const std::string id = HelperFuncs::CreateRandomIds(32);
    ASSERT_EQ(id.size(), 32u);
    for (char c : id) {
      EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')) << c;
      seen.insert(c);
    }
    ids.insert(id);
  }
  EXPECT_EQ(seen.size(), 36u);
  EXPECT_EQ(ids.size(), 100u);
}

TEST(SecureRange, StaysInTheUserIdRange) {
  std::set<int> seen;
  for (int i = 0; i < 5000; ++i) {
    const int v = HelperFuncs::SecureRange(10000, 50000);
    ASSERT_GE(v, 10000);
    ASSERT_LT(v, 50000);
    seen.insert(v);
  }
  EXPECT_GT(seen.size(), 4500u);  // not a handful of seeded sequences
}

// --- e-mail ----------------------------------------------------------------------------------

struct MailCase {
  const char* text;
  bool ok;
};
constexpr MailCase kMail[] = {
    {"player@example.com", true},
    {"Player.One@Example.COM", true},  // lower-cased first
    {"a@b.cn", true},
    {"first-last_9.x@mail1.org", true},
    {"a@example.co.uk", true},  // one label, 2-3 letters, "." and two letters
    {"a@example.com.cn", true},
    {"a@mail.example.com", false},  // two labels before a three-letter ending
    {"a@example.c", false},         // one-letter ending
    {"a@example.info", false},      // four letters
    {"a@example.co.ukk", false},
    {"a@example.com.c", false},
    {"@example.com", false},
    {"a@.com", false},
    {"a@example.", false},
    {"a@example", false},
    {"a@@example.com", false},
    {"a+b@example.com", false},
    {"a b@example.com", false},
    {"a@exa_mple.com", false},
    {"a@example.c0m", false},
    {"", false},
    {"a@example.com\n", false},
    {"a@example.com.", false},
    {"\xc3\xa9@example.com", false},
};

TEST(IsEmailString, Table) {
  for (const auto& c : kMail) EXPECT_EQ(HelperFuncs::IsEmailString(c.text), c.ok) << c.text;
}

TEST(IsEmailString, AgreesWithTheRegularExpression) {
  const std::regex pattern(R"(^([0-9A-Za-z\-_\.]+)@([0-9a-z]+\.[a-z]{2,3}(\.[a-z]{2})?)$)");
  for (const auto& c : kMail) {
    std::string lower = c.text;
    for (char& ch : lower)
      if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    // The whole text must match (regex_match), so a trailing newline does not pass.
    EXPECT_EQ(std::regex_match(lower, pattern), HelperFuncs::IsEmailString(c.text)) << c.text;
  }
}

// --- typing filters --------------------------------------------------------------------------

TEST(CharFilters, Table) {
  struct Case {
    bool (*filter)(char32_t);
    const char* name;
    const char* allowed;
    const char* refused;
  };
  const Case cases[] = {
      {HelperFuncs::IsEmailChar, "email", "aZ09.@_-", " +!$/"},
      {HelperFuncs::IsCardNumberChar, "card number", "0 9", "a/-."},
      {HelperFuncs::IsCardDateChar, "card date", "0/9", " a-"},
      {HelperFuncs::IsEnNameChar, "name", "aZ", " 0.-"},
      {HelperFuncs::IsNumberChar, "number", "059", " a+"},
      {HelperFuncs::IsLetterNumberChar, "letter or digit", "a0Z", " _-"},
      {HelperFuncs::IsPhoneNumberChar, "phone", "0+9", " -a"},
      {HelperFuncs::IsCountryCodeChar, "country", "USus", " 1"},
      {HelperFuncs::IsStateChar, "state", "New York", "1-"},
      {HelperFuncs::IsCityChar, "city", "San Jose", "1."},
  };
  for (const auto& c : cases) {
    for (const char* p = c.allowed; *p; ++p) EXPECT_TRUE(c.filter(*p)) << c.name << " " << *p;
    for (const char* p = c.refused; *p; ++p) EXPECT_FALSE(c.filter(*p)) << c.name << " " << *p;
    EXPECT_FALSE(c.filter(U'\u00e9')) << c.name;  // letters are ASCII only
    EXPECT_FALSE(c.filter(U'\uff10')) << c.name;  // full-width digit
  }
}

TEST(CharFilters, Cash) {
  struct Case {
    const char* text;
    char32_t added;
    bool cash, noMark;
  };
  const Case cases[] = {
      {"12.5", U'.', false, false}, {"12", U'.', true, true},    {"12", U'$', true, false},
      {"$12", U'$', false, false},  {"1$2", U'$', false, false}, {"", U'7', true, true},
      {"12", U'a', false, false},   {"12", U',', false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HelperFuncs::IsCashChar(c.text, c.added), c.cash) << c.text;
    EXPECT_EQ(HelperFuncs::IsCashCharNoMark(c.text, c.added), c.noMark) << c.text;
  }
}

}  // namespace
