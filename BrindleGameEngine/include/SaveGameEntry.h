#pragma once
#include <string>
#include <vector>

class SaveGame;

// One named value of the save game; it writes and reads its own bytes through
// SaveGame::write and SaveGame::read.
class SaveGameEntry {
 public:
  virtual ~SaveGameEntry() = default;
  virtual bool read(SaveGame* saveGame) = 0;
  virtual bool write(SaveGame* saveGame) = 0;
  virtual int getSize() const = 0;
  // The files of its own the entry writes beside the save file, in the save's
  // folder: a save refused before its entries write leaves them unwritten too.
  virtual void filesWrittenWith(const std::string& folder, std::vector<std::string>& paths) const {
    (void)folder;
    (void)paths;
  }
};
