// Loading a folder's site store for signctl, as Panel Scheduler does at start.
#include "tools/signctl/home_store.h"

#include "model/program_folder.h"
#include "model/text_codec.h"
#include "scheduler/store/store_text.h"

std::filesystem::path HomeFolder(const ParsedArgs& args) {
  return std::filesystem::path(args.Option("--home").value_or(RunningProgramFolders().home.string()));
}

std::unique_ptr<SiteStore> LoadHomeStore(std::string_view command, const std::filesystem::path& folder,
                                         std::ostream& err, MissingStore missing) {
  const std::string file = (folder / kStoreFileName).string();
  if (missing == MissingStore::Refuse && !SiteStore::StoreFileExists(folder)) {
    err << "signctl " << command << ": " << file << ": no such file\n";
    return nullptr;
  }
  auto store = std::make_unique<SiteStore>();
  Result<std::vector<std::string>> loaded = store->LoadStore(folder);
  if (!loaded) {
    err << "signctl " << command << ": " << file << ": " << loaded.Reason() << "\n";
    return nullptr;
  }
  for (std::string& problem : store->ValidateStore()) loaded->push_back(std::move(problem));
  for (const std::string& problem : *loaded) err << "signctl " << command << ": " << problem << "\n";
  return store;
}

std::optional<std::string> StoreBytesOfArgument(const SiteStore& store, std::string_view utf8) {
  auto bytes = EncodeTextExactly(utf8, CodecLanguageOfStore(store.Language()));
  if (!bytes) return std::nullopt;
  return *bytes;
}
