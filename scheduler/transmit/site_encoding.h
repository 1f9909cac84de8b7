// What a site's transmission sends, made without a port: each message record's command file in order,
// with its file label and picture labels, then the four config tables, and the fingerprint of all of it.
// The transmission sends what this makes; the history compares the fingerprint it makes now with the
// one a run recorded.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "model/result.h"
#include "model/unique_fd.h"
#include "scheduler/transmit/file_labels.h"
#include "scheduler/transmit/fingerprint.h"
#include "scheduler/transmit/fingerprint_cache.h"
#include "scheduler/transmit/sign_commands.h"

class SiteStore;

struct EncodedMessage {
  int record = 0;
  std::string name;  // UTF-8, as msg/ holds it
  std::filesystem::path path;
  std::uint8_t label = 0;
  std::vector<std::uint8_t> bytes;  // the command file's bytes; empty when only the fingerprint was wanted and kept
  std::size_t byteCount = 0;
  Fingerprint fingerprint{};
};

class SiteEncoding {
 public:
  // With a cache, each message's fingerprint is kept for the next time; with bytesWanted false, a message
  // whose file is unchanged since is not read again and comes without its bytes.
  SiteEncoding(const SiteStore& store, int site, std::filesystem::path homeFolder, FingerprintCache* cache = nullptr,
               bool bytesWanted = true);

  bool MessagesLeft() const;
  // The next message record's command file, or why the site stops there (the text a transmission shows).
  Result<EncodedMessage> NextMessage();
  // The sequence, day schedule, time schedule and dimming tables of the messages made so far; once
  // they are made, the fingerprints below cover the whole site.
  const std::array<std::string, 4>& Tables();

  Fingerprint SiteFingerprint() const { return fingerprint_.Digest(); }
  const Fingerprint& TablesFingerprint() const { return tablesFingerprint_; }

 private:
  Result<EncodedMessage> Encode(EncodedMessage message, const std::filesystem::path& source);
  // Takes the message's place among the site's labels and in its fingerprint.
  Result<EncodedMessage> Placed(EncodedMessage message);
  // A message's entry in the cache: the file, the address list and the character rewrite.
  std::string CacheKey(const std::filesystem::path& source) const;
  // Fills the message from the cache when only fingerprints are wanted and the file and labels are those kept.
  bool TakeKept(const std::string& key, const FileIdentity& identity, EncodedMessage& message);

  const SiteStore& store_;
  int site_;
  std::filesystem::path homeFolder_;
  std::filesystem::path messageFolder_;
  FingerprintCache* cache_;
  bool bytesWanted_;
  UniqueFd openMessageFolder_;  // for looking at the files when only fingerprints are wanted
  int next_ = 0;
  FileLabels labels_;
  FingerprintHasher fingerprint_;
  std::array<std::string, 4> tables_;
  Fingerprint tablesFingerprint_{};
};

// Everything a transmission of the site would send now, as fingerprints.
struct SiteFingerprints {
  Fingerprint site{};
  Fingerprint tables{};
  std::vector<std::pair<std::string, Fingerprint>> messages;  // each file's name and its command file's
};
// The one way the fingerprint of a site is taken when nothing is sent; a failure says what keeps the site
// from being sent as it stands.
Result<SiteFingerprints> FingerprintSite(const SiteStore& store, int site, const std::filesystem::path& homeFolder,
                                         FingerprintCache& cache);
// FingerprintSite of each of the sites, in their order, taken side by side on the machine's cores: most of
// the time goes to looking at the files, one system call each.
std::vector<Result<SiteFingerprints>> FingerprintSites(const SiteStore& store, const std::vector<int>& sites,
                                                       const std::filesystem::path& homeFolder,
                                                       FingerprintCache& cache);
