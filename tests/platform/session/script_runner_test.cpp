// The runner's command table and its script: the runner's own commands, commands that the
// application adds (their argument reading, their failures with the line, a last argument with
// spaces), the dump with added fields in their place, and the data folder named by the
// application.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/player_prefs.h"
#include "platform/core/time.h"
#include "platform/net/http_client.h"
#include "platform/session/game_session.h"
#include "platform/session/script.h"
#include "platform/session/script_commands.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/scratch_dir.h"

namespace engine {
namespace {

// A command that takes a name and a text with spaces ("say NAME TEXT") and records both.
std::vector<std::string> said;
// Works in two stages: the outer function checks the arguments while the script is read, and the
// action it returns records the entry when the script runs. The entry is built early and captured
// by value, so the action needs nothing from the ScriptLine later.
ScriptParser Say() {
  return [](const ScriptLine& line) -> Result<ScriptAction> {
    if (line.args.size() < 2) return Error{"say takes a name and a text: say NAME TEXT"};
    std::string entry = line.args[0] + "=" + line.TextAfter(1);
    return [entry](ScriptRunner&) -> Result<> {
      said.push_back(entry);
      return {};
    };
  };
}

// A command that always fails when it runs.
ScriptParser Refuse() {
  // Reading the line succeeds; the error appears only when the action is run, which lets a test
  // tell a failure at run time from one at parse time.
  return WithoutArguments("refuse", [](ScriptRunner&) -> Result<> { return Error{"refused"}; });
}

// Only reads the script: the commands come back as a list and none of their actions has run.
Result<std::vector<ScriptCommand>> Parse(const std::string& text, const ScriptCommands& commands) {
  std::istringstream in(text);
  return ParseScript(in, commands);
}

TEST(ScriptCommandsTest, LinesAreReadWithTheRunnersAndTheAddedCommands) {
  ScriptCommands commands;
  ASSERT_TRUE(commands.Add("say", Say()));
  const struct {
    const char* script;
    const char* error;  // "" when the script is good
  } cases[] = {
      {"# a comment\n\nframes 3\nseconds 0.5\ntap 10 20\nclick Ok\ndump\nsay who hello  "
       "there\nquit\n",
       ""},
      {"frames 3\r\nquit\r\n", ""},
      {"frames\n", "line 1: frames takes a count: frames N"},
      {"frames -1\n", "line 1: frames takes a count: frames N"},
      {"seconds many\n", "line 1: seconds takes a number: seconds S"},
      {"tap 1\n", "line 1: tap takes a screen point: tap X Y"},
      {"click\n", "line 1: click takes a button name: click NAME"},
      {"# first\n\ndump now\n", "line 3: dump takes no argument"},
      {"quit 1\n", "line 1: quit takes no argument"},
      {"frames 1\nsay who\n", "line 2: say takes a name and a text: say NAME TEXT"},
      {"frames 1\nfly away\n", "line 2: unknown command \"fly\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const auto parsed = Parse(c.script, commands);
    EXPECT_EQ(parsed.ok(), std::string(c.error).empty());
    EXPECT_EQ(parsed.error(), c.error);
  }
}

TEST(ScriptCommandsTest, AVeryLongLineIsQuotedCutInTheError) {
  ScriptCommands commands;
  ASSERT_TRUE(commands.Add("say", Say()));
  // A reason that quotes a whole argument is held to about twice the quote's length too.
  ASSERT_TRUE(commands.Add("echo", [](const ScriptLine& line) -> Result<ScriptAction> {
    return Error{"echo refuses " + line.text};
  }));
  // The word is 1 << 20 = 1048576 bytes, the total the first error reports. The " and more" behind
  // it is not counted, since only the command's name is quoted.
  const std::string word(1 << 20, 'w');
  auto parsed = Parse("frames 1\n" + word + " and more\n", commands);
  EXPECT_FALSE(parsed);
  EXPECT_EQ(parsed.error(), "line 2: unknown command \"" + std::string(Log::QUOTE_LIMIT, 'w') +
                                "... [cut, 1048576 bytes in all]\"");
  parsed = Parse("echo " + word + "\n", commands);
  EXPECT_FALSE(parsed);
  // The reason starts with "echo refuses " (13 bytes) and the blank that line.text begins with.
  // Those 14 bytes count towards the limit, which leaves 2 * QUOTE_LIMIT - 14 for the word, and
  // towards the total: 14 + 1048576 = 1048590.
  EXPECT_EQ(parsed.error(), "line 1: echo refuses  " + std::string(2 * Log::QUOTE_LIMIT - 14, 'w') +
                                "... [cut, 1048590 bytes in all]");
}

TEST(ScriptCommandsTest, ANameIsTakenOnceAndTheRunnersOwnStay) {
  ScriptCommands commands;
  bool replaced = false;
  // Had this parser taken the place of the runner's own, reading "frames 2" below would set the
  // flag and fail.
  EXPECT_FALSE(commands.Add("frames", [&](const ScriptLine&) -> Result<ScriptAction> {
    replaced = true;
    return Error{"replaced"};
  }));
  EXPECT_TRUE(commands.Add("say", Say()));
  // "say a b" below still parses, which shows that the first parser stayed: this one accepts no
  // arguments.
  EXPECT_FALSE(commands.Add("say", Refuse()));
  EXPECT_FALSE(commands.Add("", Say()));
  const auto good = Parse("frames 2\nsay a b\n", commands);
  EXPECT_TRUE(good) << good.error();
  EXPECT_FALSE(replaced);
  // A command is known by the name given to Add. Refuse() was only offered under "say", so the
  // name inside it registers nothing.
  const auto refused = Parse("refuse\n", commands);
  EXPECT_FALSE(refused);
  EXPECT_EQ(refused.error(), "line 1: unknown command \"refuse\"");
}

TEST(ScriptCommandsTest, TextAfterKeepsTheSpacesInsideTheLastArgument) {
  // The text is what follows the command's name, with its leading blank. Skipping one argument of
  // " who hello  there " leaves "hello  there": blanks at both ends go, including a carriage
  // return, while those inside stay as written. Skipping more arguments than there are gives an
  // empty string.
  const struct {
    const char* text;
    size_t after;
    const char* want;
  } cases[] = {
      {" who hello  there ", 1, "hello  there"},
      {"\twho\t a\tb \r", 1, "a\tb"},
      {" who", 1, ""},
      {" a b c", 0, "a b c"},
      {" a b c", 5, ""},
      {"", 0, ""},
  };
  for (const auto& c : cases) {
    ScriptLine line;
    line.text = c.text;
    EXPECT_EQ(line.TextAfter(c.after), c.want) << "\"" << c.text << "\" after " << c.after;
  }
}

class ScriptRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override { said.clear(); }
  // The preferences are static and outlast the session. They are closed here because TearDown runs
  // before the fixture's members, dir_ among them, are destroyed.
  void TearDown() override { PlayerPrefs::Close(); }
  // Parses the script with the hooks' commands and runs it in a session of them. Fails when it
  // did not run through; the dumps go to *out.
  Result<> RunScript(GameHooks hooks, const std::string& text, std::string* out) {
    // The commands are read from the hooks before the session takes them over by move. A script
    // that does not parse returns here, with *out, quit_ and networkWaits_ left as they were.
    const auto script = ENGINE_TRY(Parse(text, hooks.commands));
    RunOptions o;
    o.headless = true;
    o.dataDir = dir_ / "data";
    o.prefs = {{"Start", 1}};
    GameSession session(o, std::move(hooks));
    ENGINE_TRY(session.Start());
    ScriptRunner runner(session);
    std::ostringstream dumps;
    // The result is kept rather than returned at once, so that the dumps and the runner's state
    // are handed out after a failed run too.
    Result<> ran = runner.Run(script, dumps);
    // Copied into the fixture because the runner and its session end with this function.
    quit_ = runner.quit();
    networkWaits_ = runner.networkWaits();
    *out = dumps.str();
    return ran;
  }
  ::test_support::ScratchDir dir_{"headless-runner-"};
  bool quit_ = false;
  long long networkWaits_ = 0;
};

TEST_F(ScriptRunnerTest, CommandsRunInOrderAndAFailureNamesItsLineAndStopsTheRun) {
  GameHooks hooks;
  hooks.commands.Add("say", Say());
  hooks.commands.Add("refuse", Refuse());
  std::string out;
  const Result<> ran =
      RunScript(std::move(hooks), "frames 2\nsay a one\n\nrefuse\nsay b two\n", &out);
  EXPECT_FALSE(ran);
  EXPECT_EQ(ran.error(), "line 4: refused");
  EXPECT_EQ(said, std::vector<std::string>{"a=one"});
  EXPECT_EQ(Time::frameCount(), 2);
  EXPECT_FALSE(quit_);
}

TEST_F(ScriptRunnerTest, QuitEndsTheRunAndTheDumpHoldsTheAddedFieldsInTheirPlace) {
  GameHooks hooks;
  hooks.dump = [](nlohmann::ordered_json& d) { d["game"] = "state"; };
  hooks.dumpFields.push_back({"first", [] { return nlohmann::ordered_json(1); }});
  hooks.dumpFields.push_back({"second", [] { return nlohmann::ordered_json::array({2}); }});
  hooks.commands.Add("say", Say());
  std::string text;
  const Result<> ran =
      RunScript(std::move(hooks), "frames 3\ndump\nquit\nsay never run\ndump\n", &text);
  EXPECT_TRUE(ran) << ran.error();
  EXPECT_TRUE(quit_);
  EXPECT_TRUE(said.empty());
  // One dump is one line, so a single newline shows that the dump after "quit" did not run. This
  // must hold before parsing, as the parser takes one JSON document and throws on a second.
  ASSERT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  nlohmann::ordered_json dump = nlohmann::ordered_json::parse(text);
  std::vector<std::string> keys;
  for (auto it = dump.begin(); it != dump.end(); ++it) keys.push_back(it.key());
  // An ordered_json keeps its keys in the order of insertion, so this checks the layout: what the
  // dump hook adds comes first, then dumpFields in the order they were pushed, all between "time"
  // and "sounds".
  EXPECT_EQ(keys, (std::vector<std::string>{"frame", "time", "game", "first", "second", "sounds",
                                            "prefs"}));
  EXPECT_EQ(dump["frame"], 3);
  EXPECT_EQ(dump["second"], nlohmann::ordered_json::array({2}));
  EXPECT_EQ(dump["prefs"]["Start"], 1);
}

// A game's object that asks a server and keeps the answer, as the game's HTTP clients do (they
// pump their client once a frame).
std::string fetched;
class Fetcher : public Component {
  ENGINE_COMPONENT(Fetcher)
 public:
  void Update() override { client->Pump(); }
  std::shared_ptr<net::HttpClient> client = std::make_shared<net::HttpClient>();
};

// "fetch URL": the fetcher in the scene asks URL; the dump's "fetched" is the body, once here.
GameHooks FetchingHooks() {
  GameHooks hooks;
  hooks.build = [](Scene& scene) { scene.CreateObject("Fetcher")->AddComponent<Fetcher>(); };
  hooks.commands.Add("fetch", [](const ScriptLine& line) -> Result<ScriptAction> {
    // The fetcher is looked up when the action runs, since the scene does not exist yet while the
    // script is parsed. front() relies on the build hook having put a Fetcher into it.
    return [url = line.TextAfter(0)](ScriptRunner& runner) -> Result<> {
      Fetcher* fetcher = runner.session().scene().FindObjectsOfType<Fetcher>(false).front();
      fetcher->client->Send(net::HttpRequestSpec::Get(url),
                            [](const net::HttpResult& r) { fetched = r.body; });
      // Succeeds once the request is sent, without waiting for the answer. A script has to let
      // frames pass before its dump can show the body.
      return {};
    };
  });
  // Read at the moment of the dump, so a dump taken before the answer shows whatever the variable
  // held until then.
  hooks.dumpFields.push_back({"fetched", [] { return nlohmann::ordered_json(fetched); }});
  return hooks;
}

TEST_F(ScriptRunnerTest, WhileARequestIsOnItsWayAScriptsSecondsAreAboutAsLongForTheServer) {
  test_support::LoopbackHttpServer server;
  test_support::ScriptedReply late;
  late.body = "answered";
  // The answer takes 300 ms of real time, while the script allows one second of game time.
  // Headless frames that never waited could be through that second before the answer came, and the
  // dump would miss it.
  late.delay = std::chrono::milliseconds(300);
  server.SetReply("/late", late);
  // The variable is shared by the tests, so an earlier answer must not pass for this one.
  fetched.clear();
  std::string out;
  const Result<> ran =
      RunScript(FetchingHooks(), "fetch " + server.Url("/late") + "\nseconds 1\ndump\n", &out);
  ASSERT_TRUE(ran) << ran.error();
  EXPECT_EQ(nlohmann::ordered_json::parse(out)["fetched"], "answered");
  EXPECT_GT(networkWaits_, 0);
  EXPECT_LE(networkWaits_, 61) << "a wait per frame at most";
}

TEST_F(ScriptRunnerTest, AtRestNoFrameWaitsForTheNetwork) {
  test_support::LoopbackHttpServer server;
  server.SetReply("/now", {.status = 200, .body = "now"});
  fetched.clear();
  // "waits": notes how many frames have waited so far.
  std::vector<long long> waits;
  GameHooks hooks = FetchingHooks();
  // The counter only grows during a run, so samples are compared with each other: equal values
  // mean that no frame waited in between. Capturing the vector by reference works because
  // RunScript returns before it goes out of scope.
  hooks.commands.Add("waits", WithoutArguments("waits", [&](ScriptRunner& runner) -> Result<> {
                       waits.push_back(runner.networkWaits());
                       return {};
                     }));
  std::string out;
  // Three stretches of game time: 30 seconds with no request yet, 5 in which the request is sent
  // and answered, and 30 more at rest.
  const Result<> ran = RunScript(std::move(hooks),
                                 "seconds 30\nwaits\nfetch " + server.Url("/now") +
                                     "\nseconds 5\nwaits\nseconds 30\nwaits\ndump\n",
                                 &out);
  ASSERT_TRUE(ran) << ran.error();
  EXPECT_EQ(nlohmann::ordered_json::parse(out)["fetched"], "now");
  ASSERT_EQ(waits.size(), 3u);
  EXPECT_EQ(waits[0], 0) << "before the request";
  EXPECT_GT(waits[1], 0) << "while it was on its way";
  EXPECT_EQ(waits[2], waits[1]) << "after its answer";
}

TEST(GameSessionTest, TheDefaultDataFolderIsNamedByTheApplication) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // Copied because setenv and unsetenv may invalidate what getenv returned. The old pointers are
  // used afterwards only as a sign of whether the variable was set, which an empty copy could not
  // tell.
  const std::string oldXdg = xdg ? xdg : "", oldHome = home ? home : "";
  Application::SetIdentity("Sample Game", "sample-game");
  setenv("XDG_DATA_HOME", "/data/home", 1);
  EXPECT_EQ(GameSession::DefaultDataDir(), "/data/home/sample-game");
  // XDG_DATA_HOME has precedence; the path under HOME is used only without it.
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", "/home/player", 1);
  EXPECT_EQ(GameSession::DefaultDataDir(), "/home/player/.local/share/sample-game");
  EXPECT_STREQ(Application::productName(), "Sample Game");
  // No else is needed here: the variable is already unset by the steps above. HOME was given a
  // value, so it has to be removed if it had none before.
  if (xdg) setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
  if (home) {
    setenv("HOME", oldHome.c_str(), 1);
  } else {
    unsetenv("HOME");
  }
  // The identity is static as well, and would otherwise stay "Sample Game" for the tests that
  // follow in this process.
  Application::SetIdentity("Game", "game");
}

}  // namespace
}  // namespace engine
