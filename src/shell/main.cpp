// Program entry.
int AwdnMain(int argc, char** argv);
int main(int argc, char** argv) {
  // The exit status is AwdnMain's: 0 after help, 2 for bad options.
  return AwdnMain(argc, argv);
}
