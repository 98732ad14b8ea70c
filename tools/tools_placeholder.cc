// Keeps the tools library non-empty until the tools' own code lands.
namespace tools {
int toolsPlaceholder() { return 0; }
}  // namespace tools
