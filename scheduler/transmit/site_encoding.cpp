// Encoding a site's messages and tables as its transmission sends them, and fingerprinting them.
#include "scheduler/transmit/site_encoding.h"

#include <fcntl.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>

#include "model/message_file.h"
#include "protocol/code_page.h"
#include "protocol/command_stream.h"
#include "protocol/encoder.h"
#include "scheduler/store/message_folder.h"
#include "scheduler/store/site_store.h"
#include "scheduler/store/store_text.h"
#include "scheduler/transmit/fingerprint_cache.h"
#include "scheduler/transmit/site_plan.h"
#include "scheduler/transmit/site_transmission.h"
#include "scheduler/transmit/transmit_check.h"

namespace {

// The character rewrite of Panel Scheduler: the single-byte table for English, nothing otherwise.
int RewriteLanguage(const SiteStore& store) { return store.Language() == 0 ? 0 : kUnconvertedLanguage; }

}  // namespace

SiteEncoding::SiteEncoding(const SiteStore& store, int site, std::filesystem::path homeFolder, FingerprintCache* cache,
                           bool bytesWanted)
    : store_(store),
      site_(site),
      homeFolder_(std::move(homeFolder)),
      messageFolder_(MessageFolder(homeFolder_)),
      cache_(cache),
      bytesWanted_(bytesWanted) {
  fingerprint_.Add(store_.AddressList(site_));
  if (cache_ != nullptr && !bytesWanted_) {
    openMessageFolder_ = UniqueFd(::open(messageFolder_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  }
}

bool SiteEncoding::MessagesLeft() const { return next_ < store_.MessageCount(site_); }

Result<EncodedMessage> SiteEncoding::NextMessage() {
  EncodedMessage message;
  message.record = next_++;
  // Files lie in msg under the UTF-8 of the name the store holds in its code page.
  message.name = StoreTextToUtf8(store_.FileName(site_, message.record), store_.Language());
  message.path = messageFolder_ / message.name;
  message.label = labels_.FileLabel();
  // A plain file unchanged since it was encoded under these labels is known from one look at it.
  if (openMessageFolder_.Valid() && IsPlainFileName(message.name)) {
    const std::optional<FileIdentity> identity = PlainFileIdentityIn(openMessageFolder_.Get(), message.name);
    if (identity && TakeKept(CacheKey(message.path), *identity, message)) return Placed(std::move(message));
  }
  // A link in msg is followed only to a file inside msg.
  const auto source = MessageFileInside(homeFolder_, message.name);
  if (!source) return Failure{source.Reason() + ": the site is not sent."};
  std::error_code error;
  if (!std::filesystem::exists(*source, error)) return Failure{"File \"" + message.path.string() + "\" not found! "};
  Result<EncodedMessage> encoded = Encode(std::move(message), *source);
  if (!encoded) return encoded;
  return Placed(std::move(*encoded));
}

Result<EncodedMessage> SiteEncoding::Placed(EncodedMessage message) {
  if (!labels_.FileWritten()) return Failure{std::string(kMessageLabelsUsedUp)};
  fingerprint_.Add({&message.label, 1}).Add(message.fingerprint);
  return message;
}

std::string SiteEncoding::CacheKey(const std::filesystem::path& source) const {
  return source.string() + '\0' + std::string(store_.AddressList(site_)) + '\0' +
         std::to_string(RewriteLanguage(store_));
}

bool SiteEncoding::TakeKept(const std::string& key, const FileIdentity& identity, EncodedMessage& message) {
  if (bytesWanted_) return false;
  const auto kept = cache_->Find(key, identity, labels_);
  if (!kept) return false;
  labels_ = kept->labelsAfter;
  message.fingerprint = kept->fingerprint;
  message.byteCount = kept->bytes;
  return true;
}

Result<EncodedMessage> SiteEncoding::Encode(EncodedMessage message, const std::filesystem::path& source) {
  // The file's identity is taken before it is read: a file changed meanwhile is read again next time.
  const std::optional<FileIdentity> identity = cache_ != nullptr ? IdentityOf(source) : std::nullopt;
  const std::string key = CacheKey(source);
  if (identity && TakeKept(key, *identity, message)) return message;
  // A fresh model for every file, so that nothing of the previous message can be sent under this label.
  // The file is read once, whole, here: what is encoded and sent is what was read, and a file rewritten
  // while it was read is refused.
  auto model = std::make_unique<VXM48_SIGN>();
  if (Status loaded = TryLoadMessageFile(*model, source); !loaded) {
    return Failure{"File \"" + message.path.string() + "\" is not a message file: the site is not sent.\n" +
                   loaded.Reason()};
  }
  if (Status sendable = CheckSendable(*model); !sendable) {
    return Failure{"File \"" + message.path.string() + "\" cannot be sent: the site is not sent.\n" +
                   sendable.Reason()};
  }
  const FileLabels before = labels_;
  message.bytes = CommandFileBytes(*model,
                                   SchedulerTarget(std::string(store_.AddressList(site_)), message.label,
                                                   [this](int slot) { return labels_.PictureLabel(slot); }),
                                   RewriteLanguage(store_));
  message.byteCount = message.bytes.size();
  message.fingerprint = FingerprintOf(message.bytes);
  if (identity) cache_->Keep(key, {*identity, before, labels_, message.fingerprint, message.byteCount});
  return message;
}

const std::array<std::string, 4>& SiteEncoding::Tables() {
  // The tables of every record, as the week plan reads them; the site stops before them when one is not made.
  tables_ = ConfigTables(store_.AddressList(site_), ScheduledFilesOf(store_, site_), SiteDimmingOf(store_.Site(site_)));
  FingerprintHasher tables;
  for (const std::string& table : tables_) tables.Add(table);
  tablesFingerprint_ = tables.Digest();
  fingerprint_.Add(tablesFingerprint_);
  return tables_;
}

Result<SiteFingerprints> FingerprintSite(const SiteStore& store, int site, const std::filesystem::path& homeFolder,
                                         FingerprintCache& cache) {
  if (store.MessageCount(site) == 0) return Failure{std::string(kMonitorNoMessages).substr(1)};
  if (const std::vector<std::string> problems = SiteRecordProblems(store, site); !problems.empty()) {
    return Failure{problems.front()};
  }
  SiteEncoding encoding(store, site, homeFolder, &cache, false);
  SiteFingerprints fingerprints;
  while (encoding.MessagesLeft()) {
    const Result<EncodedMessage> message = encoding.NextMessage();
    if (!message) return Failure{message.Reason()};
    fingerprints.messages.emplace_back(message->name, message->fingerprint);
  }
  (void)encoding.Tables();
  fingerprints.site = encoding.SiteFingerprint();
  fingerprints.tables = encoding.TablesFingerprint();
  return fingerprints;
}

std::vector<Result<SiteFingerprints>> FingerprintSites(const SiteStore& store, const std::vector<int>& sites,
                                                       const std::filesystem::path& homeFolder,
                                                       FingerprintCache& cache) {
  std::vector<std::optional<Result<SiteFingerprints>>> taken(sites.size());
  std::atomic<std::size_t> next = 0;
  const auto takeUntilDone = [&] {
    for (std::size_t index = next++; index < sites.size(); index = next++) {
      taken[index].emplace(FingerprintSite(store, sites[index], homeFolder, cache));
    }
  };
  constexpr std::size_t kMostThreads = 4;
  const std::size_t helpers = std::min(
      {static_cast<std::size_t>(std::max(1U, std::thread::hardware_concurrency())), kMostThreads, sites.size()});
  {
    std::vector<std::jthread> threads;
    for (std::size_t helper = 1; helper < helpers; ++helper) threads.emplace_back(takeUntilDone);
    takeUntilDone();
  }
  std::vector<Result<SiteFingerprints>> fingerprints;
  fingerprints.reserve(sites.size());
  for (std::optional<Result<SiteFingerprints>>& site : taken) fingerprints.push_back(std::move(*site));
  return fingerprints;
}
