#include "backends/web/WebRequest.h"

#include <emscripten/em_asm.h>
#include <emscripten/fetch.h>
#include <emscripten/threading.h>

#include <algorithm>
#include <cstring>

#include "backends/desktop/LocalFileSystem.h"
#include "backends/desktop/RegularFile.h"
#include "backends/web/WebHttpLoader.h"

namespace trilane {

namespace {

constexpr unsigned short kAbortedStatus = static_cast<unsigned short>(-1);

template <typename Function>
void RunOnPage(Function* function, void* argument) {
  emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_VI, function, argument);
}

}  // namespace

WebRequest::WebRequest(std::string url, WebHttpLoader* loader, HttpGetOptions options)
    : HttpRequest(std::move(url)), loader_(loader), options_(std::move(options)) {}

WebRequest::~WebRequest() {
  if (loader_ && !isDone()) loader_->Release(*this);
  if (!isDone()) Abort();
}

void WebRequest::Abort() {
  if (!started_) return;
  started_ = false;
  RunOnPage(&AbortOnPage, new SharedTransfer(transfer_));
}

std::string WebRequest::OverLimit(std::uint64_t total, std::uint64_t received) const {
  const std::string limit = std::to_string(options_.maxBytes) + " bytes";
  if (total > options_.maxBytes) return "the announced length is above the download's limit of " + limit;
  if (received > options_.maxBytes) return "the body grew past the download's limit of " + limit;
  return {};
}

void WebRequest::Keep(std::string body) {
  SetBytesReceived(body.size());
  if (options_.bodyFile.empty()) {
    MutableBody() = std::move(body);
    Succeed();
    return;
  }
  // In one write, not a stream's 4 KiB pieces: each write is a round trip to the page's
  // thread, and the game's frame waited 53 ms on a 2.5 MB song's.
  if (Status written = LocalFileSystem().WriteFile(options_.bodyFile, body); !written) {
    Fail(written.error());
    return;
  }
  body.resize(std::min(body.size(), options_.headBytes));
  MutableBody() = std::move(body);
  Succeed();
}

void WebRequest::Start(const std::string& encodedUrl) {
  transfer_->url = encodedUrl;
  started_ = true;
  RunOnPage(&StartOnPage, new SharedTransfer(transfer_));
}

bool WebRequest::Update() {
  std::unique_lock lock(transfer_->mutex);
  Transfer& transfer = *transfer_;
  if (std::string over = OverLimit(transfer.total, std::max(transfer.received, uint64_t{transfer.body.size()}));
      !over.empty()) {
    SetResponseCode(transfer.status);
    lock.unlock();
    Abort();
    Fail(over);
    return true;
  }
  if (!transfer.finished) {
    // 1 is kept for a finished request, as the body arrives whole with the end.
    if (transfer.total > 0)
      SetProgress(std::min(0.999f, static_cast<float>(transfer.received) / static_cast<float>(transfer.total)));
    return false;
  }
  SetResponseCode(transfer.status);
  started_ = false;
  if (transfer.failed)
    Fail(transfer.error);
  else
    Keep(std::move(transfer.body));
  return true;
}

// The file system lives on the page's thread, so each read is a round trip to it: the file is
// read in large pieces, not through a stream's small buffer (a song took a third of a second).
void WebRequest::ReadFile(const std::string& path) {
  Result<std::string> read = RegularFile::Read(path);
  if (!read) {
    Fail(read.error());
    return;
  }
  std::string body = std::move(read).value();
  if (std::string over = OverLimit(0, body.size()); !over.empty()) {
    Fail(over);
    return;
  }
  Keep(std::move(body));
}

void WebRequest::Abandon() {
  loader_ = nullptr;
  Fail("the loader was shut down before the transfer finished");
}

void WebRequest::StartOnPage(SharedTransfer* transfer) {
  emscripten_fetch_attr_t attributes;
  emscripten_fetch_attr_init(&attributes);
  std::strcpy(attributes.requestMethod, "GET");
  attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attributes.onsuccess = &OnSuccess;
  attributes.onerror = &OnError;
  attributes.onprogress = &OnProgress;
  attributes.userData = transfer;
  (*transfer)->fetch = emscripten_fetch(&attributes, (*transfer)->url.c_str());
}

void WebRequest::AbortOnPage(SharedTransfer* transfer) {
  const std::unique_ptr<SharedTransfer> owned(transfer);
  emscripten_fetch_t* fetch = (*transfer)->fetch;
  if (!fetch) return;  // it finished meanwhile
  (*transfer)->fetch = nullptr;
  // Closing a fetch frees it but lets its XMLHttpRequest run on, whose next event would write
  // into the freed fetch: the request is silenced and stopped first.
  EM_ASM(
      {
        const xhr = Fetch.xhrs[$0 - 1];
        if (!xhr) return;
        xhr.onload = xhr.onerror = xhr.onprogress = xhr.onreadystatechange = xhr.ontimeout = null;
        xhr.abort();
      },
      fetch->id);
  auto* started = static_cast<SharedTransfer*>(fetch->userData);
  emscripten_fetch_close(fetch);  // its error callback sees it closing
  delete started;
}

void WebRequest::OnProgress(emscripten_fetch_t* fetch) {
  Transfer& transfer = **static_cast<SharedTransfer*>(fetch->userData);
  std::lock_guard lock(transfer.mutex);
  transfer.received = fetch->dataOffset + fetch->numBytes;
  transfer.total = fetch->totalBytes;
}

void WebRequest::OnSuccess(emscripten_fetch_t* fetch) { Finish(fetch, true); }

void WebRequest::OnError(emscripten_fetch_t* fetch) { Finish(fetch, false); }

void WebRequest::Finish(emscripten_fetch_t* fetch, bool succeeded) {
  auto* shared = static_cast<SharedTransfer*>(fetch->userData);
  Transfer& transfer = **shared;
  if (transfer.fetch != fetch) return;  // being closed by an abort
  {
    std::lock_guard lock(transfer.mutex);
    transfer.finished = true;
    transfer.status = fetch->status == kAbortedStatus ? 0 : fetch->status;
    if (succeeded) {
      transfer.body.assign(fetch->data, fetch->numBytes);
    } else {
      transfer.failed = true;
      const std::string statusText = fetch->statusText;
      transfer.error = fetch->status == 0 ? "the server could not be reached"
                       : !statusText.empty() ? "HTTP error " + std::to_string(fetch->status) + " " + statusText
                                             : "HTTP error " + std::to_string(fetch->status);
    }
  }
  transfer.fetch = nullptr;
  emscripten_fetch_close(fetch);
  delete shared;
}

}  // namespace trilane
