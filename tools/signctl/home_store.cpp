// Loading a folder's site store for signctl, as Panel Scheduler does at start.
#include "tools/signctl/home_store.h"

#include "model/program_folder.h"
#include "model/text_codec.h"
#include "scheduler/store/store_text.h"

std::filesystem::path HomeFolder(const ParsedArgs& args) {
  // A --home value is used exactly as given; otherwise the home folder of the running programs is
  // used.
  return std::filesystem::path(args.Option("--home").value_or(RunningProgramFolders().home.string()));
}

std::unique_ptr<SiteStore> LoadHomeStore(std::string_view command, const std::filesystem::path& folder,
                                         std::ostream& err, MissingStore missing) {
  const std::string file = (folder / kStoreFileName).string();
  // Only Refuse stops on a missing group.dat; StartEmpty lets LoadStore go on and give the empty
  // store.
  if (missing == MissingStore::Refuse && !SiteStore::StoreFileExists(folder)) {
    err << "signctl " << command << ": " << file << ": no such file\n";
    return nullptr;
  }
  auto store = std::make_unique<SiteStore>();
  // A successful load still returns a list of problems it met; a failed load is reported with the
  // file name and yields no store.
  Result<std::vector<std::string>> loaded = store->LoadStore(folder);
  if (!loaded) {
    err << "signctl " << command << ": " << file << ": " << loaded.Reason() << "\n";
    return nullptr;
  }
  // Validation problems are appended after the load problems and all are printed, but the store is
  // returned all the same.
  for (std::string& problem : store->ValidateStore()) loaded->push_back(std::move(problem));
  for (const std::string& problem : *loaded) err << "signctl " << command << ": " << problem << "\n";
  if (const std::string note = store->UnknownLanguageNote(); !note.empty()) {
    err << "signctl " << command << ": " << note << "\n";
  }
  return store;
}

bool UpdateHomeStore(std::string_view command, const std::filesystem::path& folder, std::ostream& err,
                     const std::function<Status(SiteStore&)>& change) {
  // The lock is taken before loading and held until the save, so the read, change and write happen
  // as one step for other programs that use the lock.
  const Result<FileLock> lock = SiteStore::LockStoreFile(folder);
  if (!lock) {
    err << "signctl " << command << ": " << lock.Reason() << "\n";
    return false;
  }
  const auto store = LoadHomeStore(command, folder, err, MissingStore::StartEmpty);
  if (!store) return false;
  const Status changed = change(*store);
  // The store is saved only when the change succeeded; otherwise the change's failure is reported
  // as the outcome and nothing is written.
  const Status saved = changed ? store->SaveStore(folder, *lock) : changed;
  // A kept damaged copy is announced whether the save worked or not.
  if (const auto kept = store->TakeKeptDamagedCopy()) {
    err << "signctl " << command << ": the damaged " << kStoreFileName << " is kept as " << kept->string() << "\n";
  }
  if (!saved) {
    err << "signctl " << command << ": " << saved.Reason() << "\n";
    return false;
  }
  return true;
}

std::optional<std::string> StoreBytesOfArgument(const SiteStore& store, std::string_view utf8) {
  // EncodeTextExactly gives nothing when some character has no byte in the store's code page, and
  // that becomes an empty result here.
  auto bytes = EncodeTextExactly(utf8, CodecLanguageOfStore(store.Language()));
  if (!bytes) return std::nullopt;
  return *bytes;
}
