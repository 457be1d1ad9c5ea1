#include <CLI/CLI.hpp>
#include <iostream>

int main(int argc, char** argv) {
  CLI::App app{"Trilane: a three-lane rhythm action game"};
  CLI11_PARSE(app, argc, argv);
  std::cout << "trilane: starting\n";
  return 0;
}
