#pragma once
// Runs the game executable as a child process for the tests: an argument vector (no shell), an
// environment, standard input from a text, standard output and error captured.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

struct ChildResult {
  int status = -1;  // the exit status, or -1 when it did not exit normally
  std::string out, err;
};

// The current environment without the variables named in drop, plus the ones in add.
inline std::vector<std::string> EnvironmentWith(const std::vector<std::string>& drop,
                                                const std::vector<std::string>& add) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string kv = *e;
    std::string key = kv.substr(0, kv.find('='));
    bool dropped = false;
    for (auto& d : drop) dropped = dropped || d == key;
    for (auto& a : add) dropped = dropped || a.substr(0, a.find('=')) == key;
    if (!dropped) env.push_back(kv);
  }
  env.insert(env.end(), add.begin(), add.end());
  return env;
}

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline ChildResult RunChild(const std::vector<std::string>& args, const std::string& dir,
                            const std::string& input = "",
                            const std::vector<std::string>& env = EnvironmentWith({}, {})) {
  const std::string inPath = dir + "/child.in", outPath = dir + "/child.out",
                    errPath = dir + "/child.err";
  { std::ofstream(inPath) << input; }
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, inPath.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&fa, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> argv, envp;
  std::vector<std::string> a = args, e = env;
  for (auto& s : a) argv.push_back(s.data());
  argv.push_back(nullptr);
  for (auto& s : e) envp.push_back(s.data());
  envp.push_back(nullptr);
  ChildResult r;
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data()) == 0) {
    int st = 0;
    waitpid(pid, &st, 0);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  }
  posix_spawn_file_actions_destroy(&fa);
  r.out = ReadAll(outPath);
  r.err = ReadAll(errPath);
  return r;
}
