/*
 * Builds a json tree from the parser's SAX events while keeping the path of the value being read,
 * so that a refusal can say where it happened. parseJsonDocument gives a DocumentBuilder to
 * json::sax_parse; key() notes a name, put() stores the value under it, and open() and close()
 * move down and up a stack of containers. An event that returns false stops the parse, and the
 * first error recorded is the one returned.
 */
#include "budgdata/json_document.h"

#include <string>
#include <vector>

#include "core/escaped_text.h"

namespace tools {

namespace {

using nlohmann::json;

constexpr int kNumberOverflow = 406;  // nlohmann-json's out_of_range.406

// The SAX events of nlohmann-json made into a document, tracking where the
// parser is so that an error can name the place.
class DocumentBuilder {
 public:
  explicit DocumentBuilder(json& root) : root_(root) {}

  bool null() { return scalar(nullptr); }
  bool boolean(bool value) { return scalar(value); }
  bool number_integer(json::number_integer_t value) { return scalar(value); }
  bool number_unsigned(json::number_unsigned_t value) { return scalar(value); }
  bool number_float(json::number_float_t value, const json::string_t&) { return scalar(value); }
  bool string(json::string_t& value) { return scalar(std::move(value)); }
  bool binary(json::binary_t& value) { return scalar(json::binary(std::move(value))); }
  bool start_object(std::size_t) { return open(json::object()); }
  bool start_array(std::size_t) { return open(json::array()); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }

  bool key(json::string_t& name) {
    // Looked up among the members already stored. Without this check put() would replace the
    // earlier value and nobody would learn of it.
    if (open_.back()->contains(name)) return refuse(placeOf(name) + ": the name is given twice");
    key_ = std::move(name);
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const json::exception& error) {
    std::string what = error.what();
    // Cuts off nlohmann's tag, such as "[json.exception.parse_error.101] ", and keeps the message.
    if (const size_t bracket = what.find("] ");
        what.starts_with("[json.exception.") && bracket != std::string::npos)
      what.erase(0, bracket + 2);
    // A syntax error names its line and column; a number too large for
    // any number type is named by the field it stands for.
    const std::string place = error.id == kNumberOverflow ? placeHere() : std::string();
    return refuse(place.empty() ? core::escapeControlBytes(what)
                                : place + ": " + core::escapeControlBytes(what));
  }

  const core::Status& status() const { return status_; }

 private:
  // The place of the value being parsed: ".items[2].payment".
  std::string placeHere() const {
    if (open_.empty()) return {};
    const json& top = *open_.back();
    // The value is not stored yet, so its index in a list is the present size, 0 for the first.
    return top.is_array() ? placeOf(top.size()) : key_.empty() ? places_.back() : placeOf(key_);
  }
  std::string placeOf(const std::string& name) const {
    return places_.back() + "." + core::escapeControlBytes(name);
  }
  std::string placeOf(size_t index) const {
    return places_.back() + "[" + std::to_string(index) + "]";
  }

  // Returns the address of the stored value, which open() keeps on open_. It stays valid because a
  // list grows just while it is the innermost container: elements that move then are closed and no
  // longer on the stack.
  json* put(json value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    json& top = *open_.back();
    if (top.is_array()) {
      top.push_back(std::move(value));
      return &top.back();
    }
    json& member = top[key_];
    member = std::move(value);
    return &member;
  }
  bool scalar(json value) {
    put(std::move(value));
    return true;
  }
  bool open(json container) {
    if (open_.size() >= static_cast<size_t>(kJsonNestingLimit))
      return refuse(placeHere() + ": nested more than " + std::to_string(kJsonNestingLimit) +
                    " deep, deeper than a data set ever is");
    // Must be taken before put(), which makes a list one longer and would turn [0] into [1].
    const std::string place = placeHere();
    open_.push_back(put(std::move(container)));
    places_.push_back(place);
    key_.clear();
    return true;
  }
  bool close() {
    open_.pop_back();
    places_.pop_back();
    key_.clear();
    return true;
  }
  bool refuse(std::string message) {
    if (status_) status_ = core::Status::Error(std::move(message));
    return false;
  }

  json& root_;
  std::vector<json*> open_;
  std::vector<std::string> places_;  // the place of each open container
  std::string key_;                  // the name of the member being parsed
  core::Status status_;
};

}  // namespace

core::Status parseJsonDocument(std::string_view text, json& document) {
  json parsed;
  DocumentBuilder builder(parsed);
  const bool whole = json::sax_parse(text, &builder);
  if (!builder.status()) return builder.status();
  if (!whole) return core::Status::Error("not valid JSON");
  // A lone list or number is valid JSON and gets this far.
  if (!parsed.is_object()) return core::Status::Error("the document is not one JSON object");
  // Reached on success alone, so a refused text leaves the caller's document as it was.
  document = std::move(parsed);
  return core::Status::Ok();
}

}  // namespace tools
