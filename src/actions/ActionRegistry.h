#pragma once

#include "actions/ActionId.h"
#include "settings/SettingKeys.h"

#include <QList>
#include <QObject>
#include <array>
#include <functional>

class QAction;
class QActionGroup;

namespace pictoly {

class BusyGate;
class SettingValues;

// The one set of named commands. Each command is one QAction with its text, object name and ticks;
// menus and buttons show it, the hotkeys trigger it, and the composition root gives it its handler
// once. The ticks (capture mode, output, cursor, preview, the tray's capture and storage options)
// follow the settings whoever changes them, and choosing an option writes it; the capture commands are enabled while
// the busy gate is open, showing or hiding the main window also only while no capture runs.
//
// The tray shows a few commands with an entry of its own (trayAction): its texts leave out the keys
// the main window names, its capture waits for the menu to close and its whole-screen mode offers
// the monitors at the pointer. Such an entry has the command's ticks and enabled state and runs the
// same handler, told it came from the tray.
class ActionRegistry final : public QObject {
  Q_OBJECT
 public:
  ActionRegistry(SettingValues& settings, BusyGate& gate, QObject* parent = nullptr);
  ~ActionRegistry() override;

  QAction* action(ActionId id) const;
  // The tray menu's entry: action(id) itself unless the tray shows or runs the command differently.
  QAction* trayAction(ActionId id) const;

  // What the command does; a command without a handler does nothing.
  void setHandler(ActionId id, std::function<void()> handler);
  void setPlacedHandler(ActionId id, std::function<void(ActionPlace)> handler);
  // As a hotkey asks for it: nothing while the command is disabled.
  void trigger(ActionId id);

  void setCaptureInProgress(bool inProgress);
  // The busy gate the capture commands follow; dialogs hold it while they show.
  BusyGate& gate() const { return m_gate; }
  // The capture entries name the global hotkey ("" when none is set).
  void setGlobalHotkeyText(const QString& text);
  // Reads every tick from the settings again.
  void showSettings();

 private:
  struct Command {
    QAction* action = nullptr;
    QAction* trayEntry = nullptr;  // null: the tray shows `action`
    std::function<void(ActionPlace)> handler;
  };

  // The editor's commands (EditorCommands.cpp).
  void addEditorCommands();
  // An option that is a Bool setting; `inverted` where the file stores the complement.
  void addToggle(ActionId id, const QString& text, const QString& name, BoolKey key, bool inverted = false);
  // Choices of an Int setting: value `first + i` for the i-th; `writes` unless a handler writes it.
  struct Choice {
    ActionId id;
    IntKey key;
    int first;
    int count;
  };
  void addChoices(const Choice& choice, const std::function<QString(int)>& text, const QString& namePattern,
                  bool writes, const QString& trayNamePattern = {});
  QAction* create(ActionId id, ActionPlace place, const QString& text, const QString& name, QActionGroup* group);
  QAction* add(ActionId id, const QString& text, const QString& name, QActionGroup* group = nullptr);
  QAction* addTrayEntry(ActionId id, const QString& text, const QString& name, QActionGroup* group = nullptr);
  void run(ActionId id, ActionPlace place);
  struct Toggle;
  void showToggle(const Toggle& toggle);
  void showChoice(const Choice& choice);
  void setChecked(ActionId id, bool checked);
  void updateEnabled();
  Command& command(ActionId id) { return m_commands[static_cast<std::size_t>(id)]; }
  const Command& command(ActionId id) const { return m_commands[static_cast<std::size_t>(id)]; }

  struct Toggle {
    ActionId id;
    BoolKey key;
    bool inverted;
  };

  SettingValues& m_settings;
  BusyGate& m_gate;
  QList<Toggle> m_toggles;
  QList<Choice> m_choices;
  bool m_captureInProgress = false;
  std::array<Command, kActionCount> m_commands{};
};

}  // namespace pictoly
