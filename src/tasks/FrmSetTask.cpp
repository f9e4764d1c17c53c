#include "tasks/FrmSetTask.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/Clock.h"
#include "core/FileDialogs.h"
#include "core/Messenger.h"
#include "core/TimerSource.h"
#include "widgets/NumberBox.h"

namespace pictoly {
namespace {

using tasks::FormField;
using tasks::ScheduleType;

// Positions in m_kind, which is filled from tasks::kindEntries(). showPanels(), the address
// handling and browse() decide what to show by comparing against these.
constexpr int kCaptureIndex = 1;
constexpr int kProgramIndex = 2;
constexpr int kSoundIndex = 3;
constexpr int kAddressIndex = 4;

// Built once. Positions 0 to 6 serve as the indexes of m_weekday, of m_weekdayList items and of
// TaskForm::windowDays.
const QStringList& weekdayNames() {
  static const QStringList names{QStringLiteral("周一"), QStringLiteral("周二"), QStringLiteral("周三"),
                                 QStringLiteral("周四"), QStringLiteral("周五"), QStringLiteral("周六"),
                                 QStringLiteral("周日")};
  return names;
}

// What the path frame says for an action without parameters.
QString tipFor(int kindIndex) {
  switch (kindIndex) {
    case 5:
      return QStringLiteral("须事先在电脑系统的控制面板->显示->屏幕保护程序中设置要运行的屏幕保护程序");
    case 6:
      return QStringLiteral("当到达设定的关闭监视器任务时间时，当前电脑的显示输出信号将被关闭，显示器随即熄屏(节能)");
    case 7:
      return QStringLiteral("当到达设定的系统待机任务时间时，当前电脑将立即进入待机状态(节能)");
    case 8:
      return QStringLiteral(
          "当到达设定的关机任务时间时，当前电脑将立即执行关机，适合在挂机下载大文件等无人值守操作时选择使用");
    case 9:
      return QStringLiteral(
          "当到达设定的重启计算机任务时间时，当前电脑将立即重新启动，适合计算机需要定期重启的情况下选择使用");
    case 10:
      return QStringLiteral("当到达设定的计算机休眠任务时间时，当前电脑将立即进入休眠状态(深度节能)");
    default:
      return QStringLiteral("请您在上方任务列表中选择一项需要定时执行的任务");
  }
}

// Used for the format button and menu captions. The first character of the result becomes the menu
// accelerator.
QString formatName(int format) {
  return tasks::formatExtension(format).toUpper();
}

// Returns the same pointer, so a widget can be created, named and assigned in one expression.
template <typename T>
T* named(T* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

QTimeEdit* timeEdit(QWidget* parent, const char* name, const QString& format) {
  auto* edit = named(new QTimeEdit(parent), name);
  edit->setDisplayFormat(format);
  return edit;
}

// A row of its own, shown or hidden as one, that starts with a label.
QHBoxLayout* labelledRow(QWidget* parent, const QString& label, QWidget*& row) {
  row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QLabel(label, row));
  return layout;
}

}  // namespace

// The order matters. The sections are built first, then fill() runs before m_initialised becomes
// true, so chooseMode(), onWatermarkTicked() and the path handler only update state instead of
// opening choosers. The timer starts last.
FrmSetTask::FrmSetTask(Services services, const std::optional<TaskRecord>& current, QWidget* parent)
    : QDialog(parent), m_services(std::move(services)) {
  setObjectName(QStringLiteral("FrmSetTask"));
  setWindowTitle(current ? QStringLiteral("编辑定时任务") : QStringLiteral("新建定时任务"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(buildNameAndKind());
  layout->addWidget(buildSchedule());
  layout->addWidget(buildPath());
  layout->addWidget(buildCapture());
  // Must follow buildCapture(), because it connects to m_modeButton and m_formatButton, which are
  // created there.
  buildMenus();

  m_enabled = named(new QCheckBox(QStringLiteral("启用此任务"), this), "Chk_OK");
  layout->addWidget(m_enabled);
  auto* summaryRow = new QHBoxLayout;
  summaryRow->addWidget(new QLabel(QStringLiteral("定时策略："), this));
  m_summary = named(new QLabel(this), "Lbl_DispTip");
  m_summary->setWordWrap(true);
  summaryRow->addWidget(m_summary, 1);
  layout->addLayout(summaryRow);
  auto* clockRow = new QHBoxLayout;
  clockRow->addWidget(new QLabel(QStringLiteral("当前时间："), this));
  m_clock = named(new QLabel(this), "Lbl_time");
  clockRow->addWidget(m_clock, 1);
  auto* ok = named(new QPushButton(QStringLiteral("确定"), this), "Cmd_OK");
  ok->setDefault(true);
  auto* cancel = named(new QPushButton(QStringLiteral("取消"), this), "Cmd_Cancel");
  clockRow->addWidget(ok);
  clockRow->addWidget(cancel);
  layout->addLayout(clockRow);
  connect(ok, &QPushButton::clicked, this, &FrmSetTask::accept);
  connect(cancel, &QPushButton::clicked, this, &FrmSetTask::reject);

  // m_summary already exists here, so refreshSummary() calls made while filling do take effect.
  fill(current ? tasks::formForTask(*current) : tasks::newTaskForm(m_services.clock.now()));
  m_initialised = true;

  // The first refreshClock() is called directly so the clock label is not blank during the timer's
  // first second.
  m_clockTimer = m_services.timers.create(
      TimerSource::Kind::Repeating, [this] { refreshClock(); }, TimerSource::Precision::Precise);
  m_clockTimer->start(1000);
  refreshClock();
}

FrmSetTask::~FrmSetTask() = default;

QWidget* FrmSetTask::buildNameAndKind() {
  auto* box = new QWidget(this);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(new QLabel(QStringLiteral("任务标签："), box));
  m_name = named(new QLineEdit(box), "Txt_Tit");
  m_name->setMaxLength(tasks::kNameMaxLength);
  row->addWidget(m_name, 1);
  row->addWidget(new QLabel(QStringLiteral("执行任务："), box));
  m_kind = named(new QComboBox(box), "Cmb_Oper");
  m_kind->addItems(tasks::kindEntries());
  row->addWidget(m_kind, 1);
  // Connected to activated, which fires on a user pick only, so fill()'s setCurrentIndex does not
  // rename the task or prefill the path.
  connect(m_kind, &QComboBox::activated, this, &FrmSetTask::onKindChosen);
  connect(m_name, &QLineEdit::textChanged, this, &FrmSetTask::refreshSummary);
  return box;
}

QWidget* FrmSetTask::buildSchedule() {
  auto* box = new QWidget(this);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);

  auto* frequency = new QGroupBox(QStringLiteral("频度"), box);
  auto* frequencies = new QVBoxLayout(frequency);
  const QString captions[] = {QStringLiteral("每天"), QStringLiteral("每周"), QStringLiteral("每月"),
                              QStringLiteral("单次")};
  const QString tips[] = {QStringLiteral("每天重复执行"), QStringLiteral("每周重复执行"),
                          QStringLiteral("每月重复执行"), QStringLiteral("仅执行一次")};
  // The four radio buttons share a parent, so they are auto-exclusive. Their index i is the
  // ScheduleType value used by fill() and form().
  for (int i = 0; i < 4; ++i) {
    m_schedule[i] = new QRadioButton(captions[i], frequency);
    m_schedule[i]->setObjectName(QStringLiteral("Opn_freq%1").arg(i));
    m_schedule[i]->setToolTip(tips[i]);
    frequencies->addWidget(m_schedule[i]);
    // toggled fires for both the button turned off and the one turned on, so a change of frequency
    // runs these updates twice.
    connect(m_schedule[i], &QRadioButton::toggled, this, [this] {
      showPanels();
      refreshSummary();
    });
  }
  m_repeating = named(new QCheckBox(QStringLiteral("高频度任务"), frequency), "Chk_RPT");
  frequencies->addWidget(m_repeating);
  connect(m_repeating, &QCheckBox::toggled, this, [this] {
    showPanels();
    refreshSummary();
  });
  row->addWidget(frequency);

  auto* timeFrame = new QGroupBox(QStringLiteral("时间"), box);
  auto* times = new QVBoxLayout(timeFrame);
  auto* timeRow = new QHBoxLayout;
  timeRow->addWidget(new QLabel(QStringLiteral("时间："), timeFrame));
  m_time = timeEdit(timeFrame, "DTP_Time", QStringLiteral("H:mm:ss"));
  timeRow->addWidget(m_time);
  times->addLayout(timeRow);
  QHBoxLayout* weekRow = labelledRow(timeFrame, QStringLiteral("每个："), m_weekRow);
  m_weekday = named(new QComboBox(m_weekRow), "Cmb_Week");
  m_weekday->addItems(weekdayNames());
  weekRow->addWidget(m_weekday);
  times->addWidget(m_weekRow);
  QHBoxLayout* dayRow = labelledRow(timeFrame, QStringLiteral("天："), m_dayRow);
  m_day = new NumberBox(
      {.fieldName = "Txt_Day", .barName = "UDDay", .low = 1, .high = [] { return tasks::kMaxDay; }, .maxLength = 2},
      m_dayRow);
  dayRow->addWidget(m_day->field());
  dayRow->addWidget(m_day->bar());
  times->addWidget(m_dayRow);
  times->addStretch(1);
  row->addWidget(timeFrame);
  connect(m_time, &QTimeEdit::timeChanged, this, &FrmSetTask::refreshSummary);
  connect(m_weekday, &QComboBox::currentIndexChanged, this, &FrmSetTask::refreshSummary);
  connect(m_day, &NumberBox::valueEdited, this, &FrmSetTask::refreshSummary);

  m_intervalFrame = named(new QGroupBox(QStringLiteral("重复周期"), box), "Frame_MH");
  auto* interval = new QHBoxLayout(m_intervalFrame);
  // The upper limit is read when the value is checked: 1 to kMaxHours when the unit is index 1
  // (hours), otherwise 1 to kMaxMinutes. The null test is needed because m_unit is created only
  // after this box.
  m_count = new NumberBox(
      {.fieldName = "Txt_MH",
       .barName = "UD_MH",
       .low = 1,
       .high = [this] { return m_unit && m_unit->currentIndex() == 1 ? tasks::kMaxHours : tasks::kMaxMinutes; },
       .maxLength = 4},
      m_intervalFrame);
  interval->addWidget(m_count->field());
  interval->addWidget(m_count->bar());
  m_unit = named(new QComboBox(m_intervalFrame), "Cmb_MH");
  m_unit->addItems({QStringLiteral("分钟"), QStringLiteral("小时")});
  interval->addWidget(m_unit);
  row->addWidget(m_intervalFrame);
  connect(m_count, &NumberBox::valueEdited, this, &FrmSetTask::refreshSummary);
  // recheck() applies the new unit's limit to the current count. A count accepted in minutes can
  // exceed the hour limit, for example.
  connect(m_unit, &QComboBox::currentIndexChanged, this, [this] {
    m_count->recheck();
    refreshSummary();
  });

  m_windowFrame = named(new QGroupBox(QStringLiteral("起止时间"), box), "Frame_Window");
  auto* window = new QVBoxLayout(m_windowFrame);
  auto* span = new QHBoxLayout;
  m_windowStart = timeEdit(m_windowFrame, "DTP_MH1", QStringLiteral("H:mm"));
  m_windowEnd = timeEdit(m_windowFrame, "DTP_MH2", QStringLiteral("H:mm"));
  span->addWidget(m_windowStart);
  span->addWidget(new QLabel(QStringLiteral("-"), m_windowFrame));
  span->addWidget(m_windowEnd);
  window->addLayout(span);
  auto* days = new QHBoxLayout;
  days->addWidget(new QLabel(QStringLiteral("周："), m_windowFrame));
  m_weekdayBox = named(new QLineEdit(m_windowFrame), "Combo_week");
  m_weekdayBox->setReadOnly(true);
  // Clicks on this read-only box open or close the day list through eventFilter().
  m_weekdayBox->installEventFilter(this);
  days->addWidget(m_weekdayBox);
  window->addLayout(days);
  row->addWidget(m_windowFrame);
  // The day list drops below its box and closes when the focus or a click goes elsewhere.
  m_weekdayList = named(new QListWidget(this), "List_week");
  // As a Popup the list becomes a window of its own, closing on a click outside it. It is
  // therefore placed in global coordinates in showWeekdayList().
  m_weekdayList->setWindowFlags(Qt::Popup);
  // MultiSelection toggles an item on each click without modifier keys, so several days can be
  // picked.
  m_weekdayList->setSelectionMode(QAbstractItemView::MultiSelection);
  m_weekdayList->addItems(weekdayNames());
  connect(m_weekdayList, &QListWidget::itemSelectionChanged, this, &FrmSetTask::weekdaysChanged);
  connect(m_windowStart, &QTimeEdit::timeChanged, this, &FrmSetTask::refreshSummary);
  connect(m_windowEnd, &QTimeEdit::timeChanged, this, &FrmSetTask::refreshSummary);
  return box;
}

QWidget* FrmSetTask::buildPath() {
  m_pathFrame = named(new QGroupBox(QStringLiteral("路径"), this), "Frame_Path");
  auto* layout = new QVBoxLayout(m_pathFrame);
  m_pathLabel = named(new QLabel(m_pathFrame), "Lbl_Path");
  layout->addWidget(m_pathLabel);
  auto* row = new QHBoxLayout;
  m_path = named(new QLineEdit(m_pathFrame), "Txt_TaskPath");
  m_path->setMaxLength(tasks::kPathMaxLength);
  m_path->installEventFilter(this);
  row->addWidget(m_path, 1);
  m_browse = named(new QToolButton(m_pathFrame), "Cmd_BrowserBtn");
  m_browse->setText(QStringLiteral("..."));
  m_browse->setToolTip(QStringLiteral("浏览"));
  m_play = named(new QToolButton(m_pathFrame), "Cmd_PlayWav");
  m_play->setText(QStringLiteral("♪"));
  m_play->setToolTip(QStringLiteral("试听WAV音频文件"));
  m_go = named(new QToolButton(m_pathFrame), "Cmd_GoUrl");
  m_go->setText(QStringLiteral(">"));
  m_go->setToolTip(QStringLiteral("访问网址"));
  row->addWidget(m_browse);
  row->addWidget(m_play);
  row->addWidget(m_go);
  layout->addLayout(row);
  m_tip = named(new QLabel(m_pathFrame), "Lbl_tip");
  m_tip->setWordWrap(true);
  layout->addWidget(m_tip);
  connect(m_browse, &QToolButton::clicked, this, &FrmSetTask::browse);
  connect(m_play, &QToolButton::clicked, this, &FrmSetTask::playSound);
  connect(m_go, &QToolButton::clicked, this, &FrmSetTask::goToAddress);
  connect(m_path, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (text.isEmpty() && m_kind->currentIndex() == kAddressIndex && m_initialised)
      m_path->setText(QStringLiteral("http://"));
  });
  return m_pathFrame;
}

QWidget* FrmSetTask::buildCapture() {
  m_captureFrame = named(new QGroupBox(QStringLiteral("截图设置"), this), "Frame_Capture");
  auto* layout = new QVBoxLayout(m_captureFrame);
  auto* buttons = new QHBoxLayout;
  m_modeButton = named(new QPushButton(m_captureFrame), "SMFlat");
  m_regionButton = named(new QPushButton(QStringLiteral("指定区域设置"), m_captureFrame), "Cmd_CRSet");
  m_regionButton->setToolTip(QStringLiteral("指定区域设置"));
  m_formatButton = named(new QPushButton(m_captureFrame), "PEFlat");
  buttons->addWidget(m_modeButton);
  buttons->addWidget(m_regionButton);
  buttons->addWidget(m_formatButton);
  buttons->addStretch(1);
  layout->addLayout(buttons);
  auto* checks = new QHBoxLayout;
  // Each capture option is a check box in the capture frame, added to one row. The watermark
  // button follows them.
  const auto check = [this, checks](const char* name, const QString& caption, const QString& tip) {
    auto* box = named(new QCheckBox(caption, m_captureFrame), name);
    box->setToolTip(tip);
    checks->addWidget(box);
    return box;
  };
  m_cursor = check("Chk_CC", QStringLiteral("抓光标"), QStringLiteral("自动截图时同时捕捉光标"));
  m_sound = check("Chk_CS", QStringLiteral("捕捉提示音"), QStringLiteral("自动截图时播放捕捉成功提示声音"));
  m_history = check("Chk_CH", QStringLiteral("捕捉历史"), QStringLiteral("生成自动截图捕捉历史"));
  m_watermark = check("Chk_CWM", QStringLiteral("加水印"), QStringLiteral("在截图上添加水印"));
  m_watermarkButton = named(new QPushButton(QStringLiteral("水印设置"), m_captureFrame), "Cmd_WMSet");
  m_watermarkButton->setToolTip(QStringLiteral("水印设置"));
  checks->addWidget(m_watermarkButton);
  layout->addLayout(checks);
  connect(m_regionButton, &QPushButton::clicked, this, &FrmSetTask::openRegionFrame);
  connect(m_watermark, &QCheckBox::toggled, this, &FrmSetTask::onWatermarkTicked);
  connect(m_watermarkButton, &QPushButton::clicked, this, &FrmSetTask::openWatermarkSettings);
  return m_captureFrame;
}

void FrmSetTask::buildMenus() {
  m_modeMenu = named(new QMenu(this), "RM_SnapMode");
  const QString modes[] = {QStringLiteral("整个屏幕(&S)"), QStringLiteral("活动窗口(&W)"),
                           QStringLiteral("指定区域(&R)")};
  for (int mode = 0; mode < 3; ++mode) {
    // The menu position 0 to 2 is passed straight to chooseMode() as the capture mode.
    QAction* action = m_modeMenu->addAction(modes[mode], this, [this, mode] { chooseMode(mode); });
    action->setObjectName(QStringLiteral("TTSM%1").arg(mode));
  }
  m_screenMenu = named(new QMenu(this), "MTListMenu");
  const auto addScreen = [this](const QString& name, const QString& caption, int screen) {
    QAction* action = m_screenMenu->addAction(caption, this, [this, screen] { chooseScreen(screen); });
    action->setObjectName(name);
    action->setCheckable(true);
    return action;
  };
  addScreen(QStringLiteral("MMAuto"), QStringLiteral("主窗口所在的显示器屏幕(&A)"), 0);
  // Entries 1 to 4 start visible only up to monitorCount. showScreenMenu() may later reset their
  // captions and visibility.
  for (int monitor = 1; monitor <= 4; ++monitor)
    addScreen(QStringLiteral("MMM%1").arg(monitor), QStringLiteral("显示器%1屏幕(&%1)").arg(monitor), monitor)
        ->setVisible(monitor <= m_services.monitorCount);
  // The menu order, auto at 0, monitors 1 to 4, and all-monitors at 5, is what showScreenMenu()
  // indexes into.
  addScreen(QStringLiteral("MMCoM"), QStringLiteral("全部显示器组成的一个屏幕(&W)"), tasks::kAllMonitors);
  m_formatMenu = named(new QMenu(this), "RM_PicExt");
  for (int format = 0; format < 5; ++format) {
    // For a name such as JPG, the caption is "JPG(&J)".
    const QString caption = formatName(format) + QStringLiteral("(&") + formatName(format).at(0) + u')';
    m_formatMenu->addAction(caption, this, [this, format] { chooseFormat(format); })
        ->setObjectName(QStringLiteral("TTPE%1").arg(format));
  }
  // Both menus pop up at the bottom-left corner of their button.
  connect(m_modeButton, &QPushButton::clicked, this,
          [this] { m_modeMenu->popup(m_modeButton->mapToGlobal(QPoint(0, m_modeButton->height()))); });
  connect(m_formatButton, &QPushButton::clicked, this,
          [this] { m_formatMenu->popup(m_formatButton->mapToGlobal(QPoint(0, m_formatButton->height()))); });
}

// Checking a radio button, the repeating box and so on fires handlers while other fields are still
// unset. chooseMode(), chooseFormat(), showPanels() and refreshSummary() therefore run last, on
// the complete state. Because m_initialised is still false here, chooseMode() opens no chooser.
void FrmSetTask::fill(const tasks::TaskForm& form) {
  m_name->setText(form.name);
  m_kind->setCurrentIndex(form.kindIndex);
  m_schedule[int(form.schedule)]->setChecked(true);
  m_time->setTime(form.time);
  m_weekday->setCurrentIndex(form.weekday);
  m_day->setValue(form.day);
  m_repeating->setChecked(form.repeating);
  m_unit->setCurrentIndex(form.unit);
  m_count->setValue(form.count);
  m_windowStart->setTime(form.windowStart);
  m_windowEnd->setTime(form.windowEnd);
  // Setting the selection fires weekdaysChanged(), so the day box text follows the stored days.
  for (int d = 0; d < 7; ++d) m_weekdayList->item(d)->setSelected(form.windowDays[std::size_t(d)]);
  m_path->setText(form.path);
  m_mode = form.capture.mode;
  // With a single monitor the stored screen is dropped, so the form never refers to a monitor that
  // is absent.
  m_screen = m_services.monitorCount > 1 ? form.screen : 0;
  m_region = form.region;
  m_format = form.capture.format;
  m_marks = form.capture.marks;
  m_cursor->setChecked(form.capture.cursor);
  m_sound->setChecked(form.capture.sound);
  m_history->setChecked(form.capture.history);
  m_watermark->setChecked(form.watermark);
  m_watermarkButton->setEnabled(form.watermark);
  m_enabled->setChecked(form.enabled);
  chooseMode(m_mode);
  chooseFormat(m_format);
  showPanels();
  refreshSummary();
}

// Only reads widgets and members. If no radio button is checked, schedule keeps the TaskForm
// default.
tasks::TaskForm FrmSetTask::form() const {
  tasks::TaskForm form;
  form.name = m_name->text();
  form.kindIndex = m_kind->currentIndex();
  for (int i = 0; i < 4; ++i)
    if (m_schedule[i]->isChecked()) form.schedule = ScheduleType(i);
  form.time = m_time->time();
  form.weekday = m_weekday->currentIndex();
  form.day = m_day->value();
  form.repeating = m_repeating->isChecked();
  form.count = m_count->value();
  form.unit = m_unit->currentIndex();
  form.windowStart = m_windowStart->time();
  form.windowEnd = m_windowEnd->time();
  for (int d = 0; d < 7; ++d) form.windowDays[std::size_t(d)] = m_weekdayList->item(d)->isSelected();
  form.path = m_path->text();
  form.capture.mode = m_mode;
  form.capture.format = m_format;
  form.capture.cursor = m_cursor->isChecked();
  form.capture.sound = m_sound->isChecked();
  form.capture.history = m_history->isChecked();
  form.capture.marks = m_marks;
  form.screen = m_screen;
  form.region = m_region;
  form.watermark = m_watermark->isChecked();
  form.enabled = m_enabled->isChecked();
  return form;
}

// tasks::nameAfterKindChoice decides between keeping the typed name and replacing it. When it is
// kept, the name is selected and focused so the user can retype it.
void FrmSetTask::onKindChosen(int index) {
  const tasks::NameChoice choice = tasks::nameAfterKindChoice(m_name->text(), index);
  if (choice.keep) {
    m_name->selectAll();
    m_name->setFocus();
  } else {
    m_name->setText(choice.name);
  }
  if (index == kAddressIndex && m_path->text().isEmpty()) m_path->setText(QStringLiteral("http://"));
  showPanels();
  refreshSummary();
}

// A repeating task hides the weekday and day rows and shows the interval and window frames
// instead. The weekly and monthly rows otherwise show only for their own frequency. Capture shows
// its own frame. The program, sound and address kinds show the path field. Other kinds show a tip
// in its place.
void FrmSetTask::showPanels() {
  const bool repeating = m_repeating->isChecked();
  m_weekRow->setVisible(!repeating && m_schedule[int(ScheduleType::Weekly)]->isChecked());
  m_dayRow->setVisible(!repeating && m_schedule[int(ScheduleType::Monthly)]->isChecked());
  m_intervalFrame->setVisible(repeating);
  m_windowFrame->setVisible(repeating);

  const int kind = m_kind->currentIndex();
  const bool takesPath = kind == kProgramIndex || kind == kSoundIndex || kind == kAddressIndex;
  m_captureFrame->setVisible(kind == kCaptureIndex);
  m_pathFrame->setVisible(kind != kCaptureIndex);
  m_path->setVisible(takesPath);
  m_browse->setVisible(kind == kProgramIndex || kind == kSoundIndex);
  m_play->setVisible(kind == kSoundIndex);
  m_go->setVisible(kind == kAddressIndex);
  m_tip->setVisible(!takesPath);
  m_tip->setText(tipFor(kind));
  m_pathLabel->setText(kind == kProgramIndex   ? QStringLiteral("程序路径/命令行：")
                       : kind == kSoundIndex   ? QStringLiteral("WAV音频文件路径：")
                       : kind == kAddressIndex ? QStringLiteral("网址(URL)：")
                                               : QStringLiteral("系统提示："));
  m_browse->setToolTip(kind == kSoundIndex ? QStringLiteral("浏览选择WAV音频文件")
                                           : QStringLiteral("浏览选择程序文件"));
}

// Out-of-range modes are clamped, so 5 becomes 2. The region button shows only for mode 2.
void FrmSetTask::chooseMode(int mode) {
  m_mode = std::clamp(mode, 0, 2);
  m_modeButton->setText(tasks::captureModeName(m_mode));
  m_regionButton->setVisible(m_mode == 2);
  // With one monitor, whole-screen capture has only screen 0.
  if (m_mode == 0 && m_services.monitorCount <= 1) m_screen = 0;
  refreshSummary();
  // While filling, the mode choice updates only the button and the summary.
  if (!m_initialised) return;
  if (m_mode == 0 && m_services.monitorCount > 1) showScreenMenu();
  if (m_mode == 2) openRegionFrame();
}

void FrmSetTask::chooseScreen(int screen) {
  m_screen = screen;
  refreshSummary();
}

// The optional screenMenu callback, given the current screen, supplies captions and visibility.
// Entries are addressed by position: 0 is auto, 1 to 4 are the monitors, and the last is all
// monitors.
void FrmSetTask::showScreenMenu() {
  const QList<QAction*> entries = m_screenMenu->actions();  // MMAuto, MMM1-4, MMCoM
  if (m_services.screenMenu) {
    const MonitorMenuModel model = m_services.screenMenu(m_screen);
    entries[0]->setText(model.autoCaption);
    for (std::size_t i = 0; i < model.monitors.size(); ++i) {
      entries[qsizetype(i) + 1]->setText(model.monitors[i].caption);
      entries[qsizetype(i) + 1]->setVisible(model.monitors[i].visible);
    }
    entries.last()->setText(model.allCaption);
  }
  for (QAction* entry : entries) entry->setChecked(false);
  // kAllMonitors ticks entry 5. Other screens are clamped to 0 to 4, so screen 7 ticks entry 4.
  const int checked = m_screen == tasks::kAllMonitors ? 5 : std::clamp(m_screen, 0, 4);
  entries[checked]->setChecked(true);
  m_screenMenu->popup(m_modeButton->mapToGlobal(QPoint(0, m_modeButton->height())));
}

// Clamped to the five formats the menu offers.
void FrmSetTask::chooseFormat(int format) {
  m_format = std::clamp(format, 0, 4);
  m_formatButton->setText(formatName(m_format));
}

void FrmSetTask::onWatermarkTicked(bool on) {
  m_watermarkButton->setEnabled(on);
  // After filling, ticking the box opens the watermark chooser at once. Unticking only disables
  // its button.
  if (on && m_initialised) openWatermarkSettings();
}

// A cancelled chooser, or no chooser, leaves m_marks as it was. Choosing no marks at all unticks
// the box, and its toggled handler then disables the button.
void FrmSetTask::openWatermarkSettings() {
  if (!m_services.chooseMarks) return;
  const std::optional<int> marks = m_services.chooseMarks(m_marks);
  if (!marks) return;
  m_marks = *marks;
  if (m_marks == 0) m_watermark->setChecked(false);  // no kind of mark left
}

void FrmSetTask::openRegionFrame() {
  if (!m_services.chooseRegion) return;
  // An empty answer keeps the previous region, but the summary is refreshed either way.
  const QString region = m_services.chooseRegion(m_region);
  if (!region.isEmpty()) m_region = region;
  refreshSummary();
}

void FrmSetTask::browse() {
  const bool sound = m_kind->currentIndex() == kSoundIndex;
  FileDialogRequest request;
  request.owner = this;
  if (sound) {
    request.title = QStringLiteral("选择WAV音频");
    request.filters = {QStringLiteral("WAV音频文件(*.wav) (*.wav)")};
    request.defaultSuffix = QStringLiteral("wav");
  } else {
    request.title = QStringLiteral("选择可执行程序");
    // Programs here seldom carry an extension: the first choice shows every file.
    request.filters = {QStringLiteral("所有可执行程序(*.exe;*.bat) (*)"), QStringLiteral("应用程序(*.exe) (*.exe)"),
                       QStringLiteral("MS-DOS 批处理文件(*.bat) (*.bat)")};
    request.defaultSuffix = QStringLiteral("exe");
  }
  // A relative path is resolved against the program folder, and its containing folder is used.
  // This folder is chosen only when the field is not empty and that folder exists. Otherwise the
  // program folder is used.
  const QString current = QFileInfo(QDir(m_services.programFolder), m_path->text().trimmed()).absolutePath();
  request.folder =
      !m_path->text().trimmed().isEmpty() && QFileInfo(current).isDir() ? current : m_services.programFolder;
  const std::optional<QString> chosen = m_services.fileDialogs.askOpenPath(request);
  if (!chosen) return;
  // The chosen path is shown after passing through tasks::withoutProgramFolder with the program
  // folder.
  m_path->setText(tasks::withoutProgramFolder(*chosen, m_services.programFolder));
}

void FrmSetTask::playSound() {
  const QString path = m_path->text().trimmed();
  if (path.isEmpty() || !m_services.playSound) return;
  // Relative WAV paths are resolved against the program folder, not the working folder.
  m_services.playSound(QFileInfo(QDir(m_services.programFolder), path).absoluteFilePath());
}

void FrmSetTask::goToAddress() {
  // A rejected address is reported and its field focused. The address is opened only when no
  // problem is found.
  if (const std::optional<tasks::FormProblem> problem = tasks::checkAddress(m_path->text())) {
    m_services.messenger.show(MessageIcon::Warning, tasks::kEditorTitle, problem->text);
    focusProblem(*problem);
    return;
  }
  if (m_services.openAddress) m_services.openAddress(m_path->text().trimmed());
}

void FrmSetTask::showWeekdayList() {
  // At least as wide as the box, or the widest name plus 24 pixels. The height fits all seven rows
  // plus the frame, so the list needs no scrolling.
  m_weekdayList->setFixedWidth(std::max(m_weekdayBox->width(), m_weekdayList->sizeHintForColumn(0) + 24));
  m_weekdayList->setFixedHeight(m_weekdayList->sizeHintForRow(0) * 7 + 2 * m_weekdayList->frameWidth());
  m_weekdayList->move(m_weekdayBox->mapToGlobal(QPoint(0, m_weekdayBox->height())));
  m_weekdayList->show();
  m_weekdayList->setFocus();
}

// Runs on every selection change, including each setSelected made by fill().
void FrmSetTask::weekdaysChanged() {
  std::array<bool, 7> days{};
  for (int d = 0; d < 7; ++d) days[std::size_t(d)] = m_weekdayList->item(d)->isSelected();
  m_weekdayBox->setText(tasks::weekdayBoxText(days));
  refreshSummary();
}

void FrmSetTask::refreshSummary() {
  // Signals fire while the build functions run, before m_summary and the later widgets exist, and
  // form() would read those missing widgets.
  if (!m_summary) return;  // still building
  const tasks::TaskForm values = form();
  m_summary->setText(tasks::formSummary(values, m_services.monitorCount));
  m_modeButton->setToolTip(tasks::captureTargetTip(values, m_services.monitorCount));
}

// The file-name preview depends on the time, so it is refreshed with the clock each second.
void FrmSetTask::refreshClock() {
  const QDateTime now = m_services.clock.now();
  m_clock->setText(tasks::clockText(now));
  m_formatButton->setToolTip(tasks::fileNamePreview(now, m_format));
}

// Brings the user to the field named by the problem. For the days field it opens the list. For the
// region it uses the region button when visible, otherwise the mode button.
void FrmSetTask::focusProblem(const tasks::FormProblem& problem) {
  switch (problem.field) {
    case FormField::WindowDays:
      showWeekdayList();
      return;
    case FormField::WindowEnd:
      m_windowEnd->setFocus();
      return;
    case FormField::Kind:
      m_kind->setFocus();
      return;
    case FormField::Region:
      (m_regionButton->isVisible() ? m_regionButton : m_modeButton)->setFocus();
      return;
    case FormField::Path:
      m_path->setFocus();
      if (problem.selectText) m_path->selectAll();
      return;
  }
}

// On a problem the dialog stays open and m_task keeps its earlier value. m_task is set only once
// checkForm finds nothing.
void FrmSetTask::accept() {
  const tasks::TaskForm values = form();
  if (const std::optional<tasks::FormProblem> problem = tasks::checkForm(values, m_services.programExists)) {
    m_services.messenger.show(MessageIcon::Warning, tasks::kEditorTitle, problem->text);
    focusProblem(*problem);
    return;
  }
  m_task = tasks::taskFromForm(values);
  QDialog::accept();
}

// Both accept and reject pass through here. The timer stops, and the pop-up day list, being a
// window of its own, is hidden with the dialog.
void FrmSetTask::done(int result) {
  if (m_clockTimer) m_clockTimer->stop();
  m_weekdayList->hide();
  QDialog::done(result);
}

bool FrmSetTask::eventFilter(QObject* watched, QEvent* event) {
  // A press on the day box opens or closes the list and is consumed, so the read-only line edit
  // does not handle it.
  if (watched == m_weekdayBox && event->type() == QEvent::MouseButtonPress) {
    if (m_weekdayList->isVisible()) {
      m_weekdayList->hide();
    } else {
      showWeekdayList();
    }
    return true;
  }
  if (watched == m_path && m_kind->currentIndex() == kAddressIndex) {
    if (event->type() == QEvent::FocusIn && m_path->text().isEmpty()) m_path->setText(QStringLiteral("http://"));
    if (event->type() == QEvent::FocusOut && m_path->text() == u"http://") {
      const QSignalBlocker quiet(m_path);  // emptied on leaving, not filled again
      m_path->clear();
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace pictoly
