#include "budgdata/import.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "budgdata/data_file_loading.h"
#include "budgdata/json_document.h"
#include "budgdata/json_import.h"
#include "core/atomic_file.h"
#include "core/command_line.h"
#include "core/data_dir_lock.h"
#include "core/data_file.h"

namespace tools {

namespace {

struct ImportRequest {
  std::string jsonFile;
  std::string file = kDefaultDataFile;
};

// Reads the words of the command line; gives what is wrong with it.
std::optional<std::string> parseImportArgs(const std::vector<std::string>& args,
                                           ImportRequest& request) {
  bool fileGiven = false, optionsEnded = false;
  for (size_t a = 0; a < args.size(); ++a) {
    const std::string& word = args[a];
    if (!optionsEnded && word == core::kEndOfOptions) {
      optionsEnded = true;  // a file whose name begins with "-" comes after it
    } else if (optionsEnded) {
      if (fileGiven) return "import: one data file only, not " + request.file + " and " + word;
      request.file = word;
      fileGiven = true;
    } else if (word == "--json") {
      if (a + 1 >= args.size())
        return "import: --json needs the JSON file (or - for standard input)";
      if (!request.jsonFile.empty()) return "import: --json is given twice";
      request.jsonFile = args[++a];
    } else if (word.starts_with('-')) {
      return "import: unknown option " + word;
    } else if (fileGiven) {
      return "import: one data file only, not " + request.file + " and " + word;
    } else {
      request.file = word;
      fileGiven = true;
    }
  }
  if (request.jsonFile.empty())
    return "import: --json JSONFILE is needed (the only form an import reads)";
  return std::nullopt;
}

// The whole text of in, refused when it is larger than the limit.
core::Status readBoundedText(std::istream& in, std::string& text) {
  std::string read;
  char chunk[65536];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    read.append(chunk, static_cast<size_t>(in.gcount()));
    if (read.size() > kImportSizeLimit)
      return core::Status::Error("larger than " + std::to_string(kImportSizeLimit >> 20) +
                                 " MiB; the JSON of a data set is far smaller");
  }
  if (in.bad()) return core::Status::Error(std::strerror(errno));
  text = std::move(read);
  return core::Status::Ok();
}

core::Status readJsonText(const ImportRequest& request, std::istream& in, std::string& text) {
  if (request.jsonFile == "-") return readBoundedText(in, text);
  std::error_code error;
  if (std::filesystem::is_directory(request.jsonFile, error))
    return core::Status::Error("Is a directory");
  errno = 0;
  std::ifstream file(request.jsonFile, std::ios::binary);
  if (!file) {
    if (errno == ENOENT) return core::Status::Error("File not found");
    return core::Status::Error(errno == 0 ? "cannot be opened" : std::strerror(errno));
  }
  return readBoundedText(file, text);
}

}  // namespace

// The one place where budgdata writes a data file.
core::Status writeImportedDataSet(const std::filesystem::path& target, std::string_view name,
                                  const core::BudgetData& data) {
  // Writing the data set while a program of the suite works on it would lose
  // that program's work or this import: the same lock on the data directory
  // and on the directory the target leads to (a directory that is not there
  // has no program in it; the write says so).
  core::DataDirLock lock;
  const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : ".";
  std::error_code error;
  if (std::filesystem::is_directory(dir, error))
    if (core::Status status = core::lockDataDir(dir, lock, {target}); !status) return status;
  std::string text;
  if (core::Status status = core::formatBudgetData(data, text, name); !status) return status;
  core::BudgetData back;
  if (!core::parseBudgetData(text, back, name) || core::formatBudgetData(back) != text)
    return core::Status::Error(std::string(name) + ": the data set would not read back as written");
  return core::writeFileAtomically(target, text, name);
}

int runImportCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                     std::ostream& err) {
  ImportRequest request;
  if (const std::optional<std::string> problem = parseImportArgs(args, request)) {
    err << "budgdata: " << *problem << " (see budgdata --help)\n";
    return 2;
  }
  const std::string jsonName = request.jsonFile == "-" ? "standard input" : request.jsonFile;
  std::string text;
  nlohmann::json document;
  core::BudgetData data;
  core::Status status = readJsonText(request, in, text);
  if (status) status = parseJsonDocument(text, document);
  if (status) status = dataSetOfJson(document, data);
  if (!status) {
    err << "budgdata: " << jsonName << ": " << status.message << '\n';
    return 1;
  }
  if (status = writeImportedDataSet(request.file, request.file, data); !status) {
    err << "budgdata: " << status.message << '\n';
    return 1;
  }
  out << request.file << ": written from " << jsonName << ": cycle \"" << data.programType
      << "\", itemCount " << data.itemCount << ", " << core::layoutLineCount(data.programType)
      << " lines\n";
  return 0;
}

}  // namespace tools
