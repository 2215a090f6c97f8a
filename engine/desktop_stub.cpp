// Keeps the desktop library non-empty until its backends land.
namespace engine { void desktopLinked() {} }
