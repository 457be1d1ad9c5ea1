#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>
#include <thread>

#include "app/OptionChecks.h"
#include "tools/trilane-server/StaticFileServer.h"

// trilane-server --root DIR [--port 8765] [--host 127.0.0.1]: the content server for
// development and tests. Stops cleanly on SIGINT or SIGTERM.
int main(int argc, char** argv) {
  CLI::App app{"Serves a folder of Trilane content over plain HTTP", "trilane-server"};
  std::string root;
  std::string host = "127.0.0.1";
  int port = 8765;
  app.add_option("--root", root, "Folder to serve")->required();
  app.add_option("--port", port, "Port to listen on (0 picks a free one)")->check(trilane::WholeNumberBetween(0, 65535));
  app.add_option("--host", host, "Address to listen on");
  if (const std::optional<int> exitCode = trilane::ParseCommandLine(app, argc, argv)) return *exitCode;

  // Signals are taken by a waiting thread, not a handler, so stopping is ordinary code.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  trilane::StaticFileServer server(root);
  const auto bound = server.Bind(host, port);
  if (!bound) {
    std::cerr << "trilane-server: " << bound.error() << "\n";
    return 1;
  }
  std::cout << "trilane-server: serving " << root << " at http://" << host << ":" << bound.value() << "/" << std::endl;
  std::thread stopper([&] {
    int received = 0;
    sigwait(&signals, &received);
    server.Stop();
  });
  const bool served = server.Serve();
  if (!served) pthread_kill(stopper.native_handle(), SIGTERM);
  stopper.join();
  std::cout << "trilane-server: stopped" << std::endl;
  return served ? 0 : 1;
}
