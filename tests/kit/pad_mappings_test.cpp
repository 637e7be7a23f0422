// Extra controller mappings from gamecontrollerdb.txt: a pad SDL does not know becomes the game's
// pad once its line is read, and files that cannot be used say so in the log.
#include <fstream>
#include <sstream>

#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "test_files.h"
#include "virtual_pad.h"

namespace {

class PadMappingsTest : public VirtualPadTest {
 protected:
  void SetUp() override {
    VirtualPadTest::SetUp();
    folder_ = TestFolder();
  }
  // A plain four-button stick with no mapping of its own.
  void PlugInOddPad() {
    SDL_VirtualJoystickDesc desc = {};
    desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = 2;
    desc.nbuttons = 4;
    desc.vendor_id = 0x1d79;
    desc.product_id = 0x0301;
    desc.name = "odd pad";
    Attach(desc);
  }
  std::string Write(const char* name, const std::string& text) {
    const std::string path = folder_ + "/" + name;
    std::ofstream(path) << text;
    return path;
  }
  // The log lines that name `path`.
  std::string LogAbout(const std::string& path) {
    std::ifstream in("awdn.log");
    std::string found;
    for (std::string line; std::getline(in, line);)
      if (line.rfind(path, 0) == 0) found += line + "\n";
    return found;
  }
  std::string folder_;
};

TEST_F(PadMappingsTest, AMappedOddPadDrivesTheGame) {
  PlugInOddPad();
  ASSERT_FALSE(SDL_IsGameController(device_));
  char guid[64];
  SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(device_), guid, sizeof guid);
  PullOut();
  // Its button 2 is A (jump, pad bit 0x10), button 3 is X (shot, 0x40).
  const std::string path =
      Write("gamecontrollerdb.txt", "# a pad of my own\n" + std::string(guid) +
                                        ",odd pad,a:b2,b:b0,x:b3,y:b1,leftx:a0,lefty:a1,"
                                        "platform:Linux,\n"
                                        "03000000aaaa0000bbbb000000000000,other system pad,a:b0,"
                                        "platform:Windows,\n");
  EXPECT_EQ(LoadPadMappings(path.c_str()), 1);
  EXPECT_NE(LogAbout(path).find("1 controller mappings added"), std::string::npos);
  PlugInOddPad();
  ASSERT_TRUE(SDL_IsGameController(device_));
  Open();
  SDL_JoystickSetVirtualButton(joystick_, 2, 1);
  SDL_JoystickSetVirtualButton(joystick_, 3, 1);
  PumpMessages();
  AdvanceInputFrame();
  EXPECT_EQ(ReadPadState(kPadKeyAndPad1), 0x10 | 0x40);
}

TEST_F(PadMappingsTest, FilesThatCannotBeUsedAreLoggedAndChangeNothing) {
  EXPECT_EQ(LoadPadMappings((folder_ + "/none.txt").c_str()), 0);
  EXPECT_EQ(LogAbout(folder_ + "/none.txt"), "");  // no file is the usual case: no line
  const std::string junk = Write("junk.txt", "this is not a mapping\n\x01\x02\n");
  EXPECT_EQ(LoadPadMappings(junk.c_str()), 0);
  EXPECT_NE(LogAbout(junk).find("adds no new controller mapping"), std::string::npos);
  const std::string folder = folder_ + "/folder.txt";
  std::filesystem::create_directories(folder);
  EXPECT_EQ(LoadPadMappings(folder.c_str()), -1);
  EXPECT_NE(LogAbout(folder).find("not a controller mapping file"), std::string::npos);
  EXPECT_EQ(LoadPadMappings(nullptr), 0);
}

}  // namespace
