/*
 * Runs the built content server as a separate program and talks to it over loopback HTTP,
 * comparing its answers with the files on disk and, in the last tests, with those of a stock
 * nginx. A test fills a temporary folder or takes the generated content, starts a server on it,
 * waits until its port is known and only then sends requests. The server's log arrives on its
 * standard error and is read by stopping it, so checks on the log come after the last request.
 * Server objects stop their program when they go out of scope, which is why the folders they use
 * are declared before them.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>

#include "tests/content/ChildProcess.h"
#include "tests/content/ContentFolders.h"
#include "tests/support/TempFolder.h"

namespace trilane {

namespace {

namespace fs = std::filesystem;
namespace folders = content_folders;
using test_support::ReadWhole;
using test_support::TempFolder;

// A free loopback port for a server that cannot pick its own.
int FreePort() {
  // The socket is bound only to learn a port number and never listens.
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The address was zeroed, so its port is 0, which asks the system to pick a free one.
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  // bind does not report the port it picked; this reads it back into `address`.
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  // Closed before returning, as the server could not bind the port while this socket held it.
  close(fd);
  // The port is stored in network byte order and has to be turned back before it is printed into a
  // configuration.
  return ntohs(address.sin_port);
}

// Our content server on a port of its choosing.
class ContentServer {
 public:
  // Port 0 lets the server pick, and the constructor returns once the server has printed its
  // address or ten seconds have passed. It does not throw when no address comes: `port_` then
  // stays 0, so each test asserts that the port is above 0 before it connects.
  explicit ContentServer(const fs::path& root)
      : process_({(folders::Bin() / "trilane-server").string(), "--root", root.string(), "--port", "0"}) {
    const auto line = process_.ReadLine(10);
    std::smatch match;
    if (line && std::regex_search(*line, match, std::regex(R"(http://127\.0\.0\.1:(\d+)/)"))) port_ = std::stoi(match[1]);
  }
  [[nodiscard]] int port() const { return port_; }
  // Ends the server and hands back its standard error, where it logs requests. No request can be
  // answered after this.
  std::string Stop() { return process_.Stop(); }

 private:
  // Owns the running server: destroying this object stops it.
  ChildProcess process_;
  int port_ = 0;
};

// A stock nginx serving `root` on loopback, with every file it writes in `work` and any further
// `directives` of its server.
class Nginx {
 public:
  // The port is chosen before the body runs because the configuration has to name it. `directives`
  // are pasted inside the server block, so each needs its own semicolon.
  Nginx(const fs::path& root, const fs::path& work, const std::string& directives = "") : port_(FreePort()) {
    fs::create_directories(work);
    // "daemon off" and "master_process off" keep nginx in the one process that was started, so
    // stopping that process stops all of it. The paths in `work` spare it the system folders,
    // which an ordinary user may not write. The stream is a temporary: it is closed at the end of
    // this statement, so the file is complete before nginx reads it.
    std::ofstream(work / "nginx.conf") << "daemon off;\nmaster_process off;\npid " << (work / "nginx.pid").string()
                                       << ";\nerror_log " << (work / "error.log").string()
                                       << ";\nevents { worker_connections 64; }\nhttp {\n  access_log off;\n"
                                       << "  client_body_temp_path " << (work / "body").string() << ";\n"
                                       << "  proxy_temp_path " << (work / "proxy").string() << ";\n"
                                       << "  fastcgi_temp_path " << (work / "fastcgi").string() << ";\n"
                                       << "  uwsgi_temp_path " << (work / "uwsgi").string() << ";\n"
                                       << "  scgi_temp_path " << (work / "scgi").string() << ";\n"
                                       << "  types { audio/mpeg mp3; application/json json; }\n"
                                       << "  server { listen 127.0.0.1:" << port_ << "; root " << root.string()
                                       << "; autoindex off; " << directives << " }\n}\n";
    // Created here and not in the initializer list, since the configuration must exist first. "-e"
    // names the error log for what goes wrong before the configuration is read.
    process_ = std::make_unique<ChildProcess>(std::vector<std::string>{
        "/usr/sbin/nginx", "-p", work.string(), "-e", (work / "error.log").string(), "-c", (work / "nginx.conf").string()});
  }
  [[nodiscard]] int port() const { return port_; }
  // nginx says nothing when it is ready: ask until it answers.
  bool AwaitReady() {
    // A steady clock, so a change of the system's time neither cuts the wait short nor stretches
    // it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
      httplib::Client client("127.0.0.1", port_);
      // 0 seconds and 200,000 microseconds: one attempt to connect gives up after 0.2 s.
      client.set_connection_timeout(0, 200000);
      // Tests whether any response came, not its status: an error page for "/" shows just as well
      // that nginx is listening.
      if (client.Get("/")) return true;
    }
    // Callers print error.log at this point, which usually holds the reason.
    return false;
  }

 private:
  int port_;
  std::unique_ptr<ChildProcess> process_;
};

// Gives each test a fresh root with two songs' files, one file in a subfolder and a link that
// leads out of the root. No server is started here, so a test can add files first.
class ContentServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The length is passed because the text holds a zero byte, where a plain C string would end.
    // 17 counts the 16 bytes written out and the literal's closing zero, and the log check below
    // expects that same 17.
    work_.Write("root/Song.mp3", std::string("ID3\0\x01\x02 binary \xff\xfe", 17));
    work_.Write("root/Song.json", R"({"noteDatas":[]})");
    work_.Write("root/songs/Deep.json", "{}");
    // The target sits beside the root, not in it. Its text, "outside the root", is what other
    // tests look for to see whether it leaked.
    fs::create_symlink(work_.Write("secret.txt", "outside the root"), root_ / "escape.txt");
  }

  TempFolder work_;
  // Initialized from `work_`, so it has to stay declared after it.
  const fs::path root_ = work_ / "root";
};

}  // namespace

TEST_F(ContentServerTest, ServesFilesByteForByteWithTheirLength) {
  ContentServer server(root_);
  ASSERT_GT(server.port(), 0);
  httplib::Client client("127.0.0.1", server.port());
  for (const char* name : {"/Song.mp3", "/Song.json", "/songs/Deep.json"}) {
    SCOPED_TRACE(name);
    const auto response = client.Get(name);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 200);
    // substr(1) drops the leading slash: joining a path with "/Song.mp3" would give that absolute
    // path and lose the root.
    EXPECT_EQ(response->body, ReadWhole((root_ / std::string(name).substr(1)).string()));
    EXPECT_EQ(response->get_header_value("Content-Length"), std::to_string(response->body.size()));
  }
  // Stopping first makes the log complete before it is searched.
  const std::string log = server.Stop();
  EXPECT_NE(log.find("\"GET /Song.mp3\" 200 17"), std::string::npos) << log;
}

// The web game's page, code and threads: a browser compiles the game while it downloads only
// as application/wasm, reads the app's manifest only under its own type, and shares memory
// between threads only on an isolated page.
TEST_F(ContentServerTest, ServesTheWebGameWithItsTypesOnAnIsolatedPage) {
  // Every file gets the same content, "x", so the type can come only from its name.
  const struct {
    const char* name;
    const char* type;
  } files[] = {{"/index.html", "text/html; charset=utf-8"}, {"/trilane.js", "text/javascript"},
               {"/trilane.wasm", "application/wasm"}, {"/Song.mp3", "audio/mpeg"},
               {"/Song.json", "application/json"}, {"/trilane.data", "application/octet-stream"},
               {"/manifest.webmanifest", "application/manifest+json"}};
  // This also overwrites the fixture's two songs, whose content does not matter here.
  for (const auto& file : files) work_.Write("root" + std::string(file.name), "x");
  ContentServer server(root_);
  ASSERT_GT(server.port(), 0);
  httplib::Client client("127.0.0.1", server.port());
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    const auto response = client.Get(file.name);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->get_header_value("Content-Type"), file.type);
    EXPECT_EQ(response->get_header_value("Cross-Origin-Opener-Policy"), "same-origin");
    EXPECT_EQ(response->get_header_value("Cross-Origin-Embedder-Policy"), "require-corp");
  }
}

// A browser (and the web game's service worker) asks whether the copy it holds is still the
// folder's: the same version is answered without its body, a rebuilt file or the other
// encoding comes whole.
TEST_F(ContentServerTest, AnUnchangedFileIsAnsweredNotModifiedAndAChangedOneWhole) {
  work_.Write("root/trilane.wasm", "plain wasm");
  work_.Write("root/trilane.wasm.gz", std::string("\x1f\x8b packed wasm", 14));
  ContentServer server(root_);
  ASSERT_GT(server.port(), 0);
  httplib::Client client("127.0.0.1", server.port());
  // The packed files only begin like gzip and could not be unpacked, so the client must hand over
  // the bytes as they came.
  client.set_decompress(false);
  const auto first = client.Get("/trilane.wasm", {{"Accept-Encoding", "gzip"}});
  ASSERT_TRUE(first);
  const std::string tag = first->get_header_value("ETag");
  ASSERT_FALSE(tag.empty());
  EXPECT_EQ(first->get_header_value("Cache-Control"), "no-cache");
  // The forms If-None-Match may take: the tag itself, its weak form, a list with the tag in second
  // place, and "*", which matches any existing version.
  for (const std::string& asked : {tag, "W/" + tag, "\"other\", " + tag, std::string("*")}) {
    SCOPED_TRACE(asked);
    const auto again = client.Get("/trilane.wasm", {{"Accept-Encoding", "gzip"}, {"If-None-Match", asked}});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 304);
    EXPECT_TRUE(again->body.empty());
    // A 304 still carries the tag and the isolation header, so the stored copy keeps both.
    EXPECT_EQ(again->get_header_value("ETag"), tag);
    EXPECT_EQ(again->get_header_value("Cross-Origin-Embedder-Policy"), "require-corp");
  }
  // The tag belongs to the packed version and this request does not accept gzip. If both encodings
  // shared one tag, the client would be told to keep a copy in the wrong encoding.
  const auto plain = client.Get("/trilane.wasm", {{"If-None-Match", tag}});
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->status, 200);
  EXPECT_EQ(plain->body, "plain wasm");
  // 17 bytes in place of 14, so the two versions differ in size even when both are written within
  // one tick of the file system's clock.
  work_.Write("root/trilane.wasm.gz", std::string("\x1f\x8b rebuilt wasm!", 17));
  const auto rebuilt = client.Get("/trilane.wasm", {{"Accept-Encoding", "gzip"}, {"If-None-Match", tag}});
  ASSERT_TRUE(rebuilt);
  EXPECT_EQ(rebuilt->status, 200);
  EXPECT_EQ(rebuilt->body, std::string("\x1f\x8b rebuilt wasm!", 17));
  EXPECT_NE(rebuilt->get_header_value("ETag"), tag);
}

// The web game's files are gzipped beside them at build time; a client that takes gzip gets
// those bytes as they are (never compressed twice), any other the plain file.
TEST_F(ContentServerTest, SendsTheGzippedSiblingToAClientThatTakesGzip) {
  work_.Write("root/trilane.wasm", "plain wasm");
  work_.Write("root/trilane.wasm.gz", std::string("\x1f\x8b packed wasm", 14));
  work_.Write("root/Song.json.gz", std::string("\x1f\x8b packed json", 14));
  // Names count in any letter case, "x-gzip" is another name for gzip, and q=0 means refused. A
  // refusal by name outweighs the wildcard: "gzip; q=0.0, *" gets the plain file although "*"
  // would admit gzip.
  const struct {
    const char* acceptEncoding;
    bool gzipped;
  } clients[] = {{"gzip", true},          {"gzip, deflate, br, zstd", true}, {"deflate, GZip;q=0.5", true},
                 {"x-gzip", true},        {"*", true},                       {"br, *;q=0.1", true},
                 {"gzip;q=0", false},     {"gzip; q=0.0, *", false},         {"*;q=0", false},
                 {"deflate, br", false},  {"identity", false},               {"", false}};
  ContentServer server(root_);
  ASSERT_GT(server.port(), 0);
  httplib::Client client("127.0.0.1", server.port());
  client.set_decompress(false);
  for (const auto& [acceptEncoding, gzipped] : clients) {
    SCOPED_TRACE(acceptEncoding);
    // The empty entry stands for a request without the header, not for one with an empty value.
    const httplib::Headers headers = *acceptEncoding ? httplib::Headers{{"Accept-Encoding", acceptEncoding}} : httplib::Headers{};
    const auto response = client.Get("/trilane.wasm", headers);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->body, ReadWhole((root_ / (gzipped ? "trilane.wasm.gz" : "trilane.wasm")).string()));
    // A missing header reads as an empty string, so this also checks that a plain answer names no
    // encoding.
    EXPECT_EQ(response->get_header_value("Content-Encoding"), gzipped ? "gzip" : "");
    EXPECT_EQ(response->get_header_value("Content-Length"), std::to_string(response->body.size()));
    EXPECT_EQ(response->get_header_value("Content-Type"), "application/wasm");
    // Expected on plain answers too: without it a cache could give one client's encoding to
    // another.
    EXPECT_EQ(response->get_header_value("Vary"), "Accept-Encoding");
    EXPECT_EQ(response->get_header_value("Cross-Origin-Embedder-Policy"), "require-corp");
  }
  // A text type, which the server would otherwise compress itself as it sends it.
  const auto json = client.Get("/Song.json", {{"Accept-Encoding", "gzip"}});
  ASSERT_TRUE(json);
  // Had the server compressed the sibling again, the body would no longer equal the file.
  EXPECT_EQ(json->body, ReadWhole((root_ / "Song.json.gz").string()));
  EXPECT_EQ(json->get_header_value("Content-Type"), "application/json");
  // Text without a sibling, to a client that refuses gzip by name: plain, as it asked.
  work_.Write("root/Chart.json", std::string(4000, ' ') + "{}");
  // Chart.json is 4002 bytes of mostly spaces, well worth compressing, so only the client's
  // refusal keeps it plain.
  for (const char* refusing : {"gzip;q=0", "identity"}) {
    SCOPED_TRACE(refusing);
    const auto chart = client.Get("/Chart.json", {{"Accept-Encoding", refusing}});
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->get_header_value("Content-Encoding"), "");
    EXPECT_EQ(chart->body, ReadWhole((root_ / "Chart.json").string()));
  }
  const std::string log = server.Stop();
  // 14 is the size of the packed file; the plain one has 10 bytes. The log thus reports what was
  // sent, not the size of the file asked for.
  EXPECT_NE(log.find("\"GET /trilane.wasm\" 200 14"), std::string::npos) << log;
}

// A sibling counts only beside a file it stands for, and only inside the root.
TEST_F(ContentServerTest, SendsNoSiblingWithoutItsFileNorFromOutsideItsRoot) {
  // There is no orphan.js, so a request for that name has to fail although the packed file exists.
  work_.Write("root/orphan.js.gz", "packed");
  work_.Write("root/page.js", "plain page");
  // The link has the name of a sibling but leads to the file outside the root.
  fs::create_symlink(work_ / "secret.txt", root_ / "page.js.gz");
  ContentServer server(root_);
  ASSERT_GT(server.port(), 0);
  httplib::Client client("127.0.0.1", server.port());
  client.set_decompress(false);
  const auto orphan = client.Get("/orphan.js", {{"Accept-Encoding", "gzip"}});
  ASSERT_TRUE(orphan);
  EXPECT_EQ(orphan->status, 404);
  const auto page = client.Get("/page.js", {{"Accept-Encoding", "identity"}});
  ASSERT_TRUE(page);
  EXPECT_EQ(page->body, "plain page");
  EXPECT_EQ(page->get_header_value("Content-Encoding"), "");
  // Asked with gzip, the page may be compressed on the way; it is never the outside file.
  httplib::Client decoding("127.0.0.1", server.port());
  // This client unpacks what it gets, so the comparison holds whether or not the page was
  // compressed on the way. Following the link would give other bytes.
  const auto linked = decoding.Get("/page.js", {{"Accept-Encoding", "gzip"}});
  ASSERT_TRUE(linked);
  EXPECT_EQ(linked->body, "plain page");
}

// Each path misses for its own reason: folders, a missing name, climbing out with "..", the same
// in percent form, and a link that leads outside.
TEST_F(ContentServerTest, AnswersNotFoundForAnythingButAFileInsideItsRoot) {
  ContentServer server(root_);
  ASSERT_GT(server.port(), 0);
  httplib::Client client("127.0.0.1", server.port());
  // With encoding on, "%2e" could go out as "%252e" and no longer stand for a dot.
  client.set_url_encode(false);  // the paths go out exactly as written
  for (const char* path : {"/", "/songs", "/songs/", "/Missing.mp3", "/../secret.txt", "/songs/../../secret.txt",
                           "/%2e%2e/secret.txt", "/escape.txt"}) {
    SCOPED_TRACE(path);
    const auto response = client.Get(path);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 404);
    // Checked besides the status, since a 404 could still carry the file's text in its body.
    EXPECT_EQ(response->body.find("outside"), std::string::npos);
    EXPECT_EQ(response->body.find("Song"), std::string::npos) << "a folder was listed";
  }
  const std::string log = server.Stop();
  std::size_t lines = 0;
  // Each search starts one past the last hit, so it moves on and ends. The eight paths above must
  // give eight lines, refused requests included.
  for (std::size_t at = log.find("\"GET "); at != std::string::npos; at = log.find("\"GET ", at + 1)) ++lines;
  EXPECT_EQ(lines, 8u) << "one log line per request:\n" << log;
}

TEST_F(ContentServerTest, RefusesToStartWithoutAFolderToServe) {
  const auto run = ChildProcess::Run({(folders::Bin() / "trilane-server").string(), "--root",
                                      work_ / "nothing-here", "--port", "0"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("trilane-server: no folder to serve at"), std::string::npos) << run.err;
}

// A second server on the port of a running one would take some of its requests.
TEST_F(ContentServerTest, RefusesAPortInUseWithOneLine) {
  // `first` has to stay alive to the end of the test, as it is what holds the port.
  ContentServer first(root_);
  ASSERT_GT(first.port(), 0);
  ChildProcess second({(folders::Bin() / "trilane-server").string(), "--root", root_.string(), "--port",
                       std::to_string(first.port())});
  const auto said = second.ReadLine(5);
  // The message is built only when the check fails, so `said` is dereferenced only when it holds a
  // line.
  ASSERT_FALSE(said) << "the second server says: " << *said;
  // Wait comes before Stop: the program has to end by itself for its own exit code to count. Stop
  // then only collects what it wrote.
  EXPECT_EQ(second.Wait(), 1);
  EXPECT_EQ(second.Stop(), "trilane-server: cannot listen on 127.0.0.1:" + std::to_string(first.port()) +
                               ": the port is in use by another program\n");
}

// Production may serve the content folder with any static server: a stock nginx and ours
// hand out the same bytes for every generated file.
TEST(ContentServing, NginxAndOurServerServeTheGeneratedContentIdentically) {
  // Declared first and so destroyed last: nginx is stopped before the folder with its files is
  // removed.
  TempFolder work;
  Nginx nginx(folders::Served(), work.path());
  ASSERT_TRUE(nginx.AwaitReady()) << ReadWhole(work / "error.log");
  ContentServer ours(folders::Served());
  ASSERT_GT(ours.port(), 0);
  httplib::Client fromNginx("127.0.0.1", nginx.port()), fromOurs("127.0.0.1", ours.port());
  std::size_t files = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(folders::Served())) {
    const std::string url = "/" + entry.path().filename().string();
    SCOPED_TRACE(url);
    const auto a = fromNginx.Get(url);
    const auto b = fromOurs.Get(url);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->status, 200);
    EXPECT_EQ(b->status, 200);
    // Compared with the disk as well as with each other, so two servers that are wrong in the same
    // way do not pass.
    EXPECT_TRUE(a->body == b->body && b->body == ReadWhole(entry.path().string())) << "bodies differ";
    EXPECT_EQ(a->get_header_value("Content-Length"), b->get_header_value("Content-Length"));
    ++files;
  }
  // Without a lower bound, an empty content folder would pass with no file compared.
  EXPECT_GE(files, 36u);
}

// The site's gzipped siblings are nginx's gzip_static files too: both servers send a client that
// takes gzip the same bytes with the same encoding, and a client that does not the plain file.
TEST(ContentServing, NginxGzipStaticAndOurServerSendTheSameSiblings) {
  TempFolder work;
  work.Write("site/trilane.data", std::string(4000, 'd'));
  work.Write("site/trilane.data.gz", std::string("\x1f\x8b packed data", 14));
  work.Write("site/plain.data", "no sibling");
  // nginx keeps its own files in a folder beside the site, so they are not among those served.
  // gzip_static makes it send an existing .gz file when the client takes gzip.
  Nginx nginx(work / "site", work / "nginx", "gzip_static on;");
  ASSERT_TRUE(nginx.AwaitReady()) << ReadWhole(work / "nginx/error.log");
  ContentServer ours(work / "site");
  ASSERT_GT(ours.port(), 0);
  httplib::Client fromNginx("127.0.0.1", nginx.port()), fromOurs("127.0.0.1", ours.port());
  // The .gz file is not real gzip data, so both clients must leave bodies as they arrive.
  fromNginx.set_decompress(false);
  fromOurs.set_decompress(false);
  // Four requests: a file with a sibling and one without, each asked for with gzip and without it.
  for (const char* url : {"/trilane.data", "/plain.data"})
    for (const char* acceptEncoding : {"gzip, deflate", "identity"}) {
      SCOPED_TRACE(std::string(url) + " " + acceptEncoding);
      const auto a = fromNginx.Get(url, {{"Accept-Encoding", acceptEncoding}});
      const auto b = fromOurs.Get(url, {{"Accept-Encoding", acceptEncoding}});
      ASSERT_TRUE(a && b);
      EXPECT_EQ(a->status, 200);
      EXPECT_EQ(b->status, 200);
      EXPECT_TRUE(a->body == b->body) << "bodies differ";
      EXPECT_EQ(a->get_header_value("Content-Encoding"), b->get_header_value("Content-Encoding"));
    }
  // The loop shows only that the servers agree, which they would also do if neither sent the
  // sibling. This pins down that ours does.
  const auto packed = fromOurs.Get("/trilane.data", {{"Accept-Encoding", "gzip"}});
  ASSERT_TRUE(packed);
  EXPECT_EQ(packed->get_header_value("Content-Encoding"), "gzip");
}

TEST(ContentServing, TheGameDownloadsASongFromNginx) {
  // Separate folders for nginx's files and the player's data, so the downloads are all that is
  // looked up in `data`.
  TempFolder work, data;
  Nginx nginx(content_folders::Served(), work.path());
  ASSERT_TRUE(nginx.AwaitReady()) << test_support::ReadWhole(work / "error.log");
  const auto run = ChildProcess::Run({(content_folders::Bin() / "trilane").string(), "--headless", "--fetch-song",
                                      "NeonHighway.mp3", "--content-url",
                                      "http://127.0.0.1:" + std::to_string(nginx.port()) + "/", "--data-dir", data.path()});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  // One line of JSON reports the audio and both charts as fetched.
  EXPECT_NE(run.out.find(R"({"path":"NeonHighway.mp3","audio":true,"slash":true,"archer":true})"), std::string::npos)
      << run.out;
  // The report is not taken at its word: the three files under Song/ have to equal the served ones
  // byte for byte.
  for (const char* file : {"NeonHighway.mp3", "NeonHighway.json", "ArcherNeonHighway.json"})
    EXPECT_TRUE(test_support::ReadWhole(data / (std::string("Song/") + file)) ==
                test_support::ReadWhole((content_folders::Served() / file).string()))
        << file;
}

}  // namespace trilane
