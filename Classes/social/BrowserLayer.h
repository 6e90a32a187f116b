#pragma once
// What the custom server browser and the custom room browser share: the
// title and subtitle, a table of rows in delivered order whose touched row is
// highlighted and enables JOIN, the status line in the middle, and the
// dialogs the screen opens. Each dialog answers this screen only while it is
// on the stage: leaving closes the ones still open, so none acts for a
// screen that is gone. List replies that arrive after it left are dropped.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "account/InputPrompt.h"
#include "engine/Ref.h"
#include "engine/TableView.h"
#include "network/web/NetworkManagerRequestDelegate.h"
#include "shell/AMessageBox.h"
#include "shell/ScreenKit.h"
#include "social/BrowserRow.h"

class NetworkManager;
namespace eng {
class Array;
class LabelTTF;
}  // namespace eng

class BrowserLayer : public screenkit::NamedLayer,
                     public NetworkManagerRequestDelegate,
                     public eng::TableViewDataSource,
                     public eng::TableViewDelegate {
  public:
    static constexpr eng::Color3B kJoinTint{150, 255, 150};
    static constexpr float kRowHeight = 40;

    ~BrowserLayer() override;
    void onExit() override;

    void onConfigRequestComplete(bool) override {}
    void onQuickServerRequestComplete(bool, int) override {}
    void onCustomServerRequestComplete(bool, int) override {}
    void onCustomRoomRequestComplete(bool, int) override {}

    eng::Size cellSizeForTable(eng::TableView*) override { return cellSize_; }
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(eng::TableView*) override {
        return static_cast<unsigned int>(rows_.size());
    }
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;

    // JOIN: the selected row's server or room.
    virtual void onJoin() = 0;

    bool isLeaving() const { return leaving_; }
    bool isListRequested() const { return listRequested_; }
    int getSelectedIndex() const { return selected_; }
    size_t getRowCount() const { return rows_.size(); }
    eng::TableView* getTableView() const { return table_; }
    eng::LabelTTF* getStatusLabel() const { return status_; }
    eng::LabelTTF* getSubtitleLabel() const { return subtitle_; }
    const screenkit::FrontButton& getJoinButton() const { return join_; }
    // The dialogs this screen opened that are still open.
    size_t openDialogCount() const;

  protected:
    struct Layout {
        std::string subtitle;
        float tableHeight = 0;
        eng::Size cellSize;
        float joinY = 0;
    };
    static constexpr int kExit = 0;
    static constexpr int kRetry = 1;

    static eng::Array* captionList(std::initializer_list<const char*> captions);
    bool initBrowser(const Layout& layout);
    NetworkManager* network() const;
    // The touched row: highlighted, the others plain, JOIN shown and enabled.
    virtual void select(int index);
    void removeRows();
    void appendRow(BrowserRow* row);
    void reloadTable();
    BrowserRow* rowAt(size_t index) const { return index < rows_.size() ? rows_[index].get() : nullptr; }
    void setStatus(const std::string& text);

    // An alert whose answer (the button's index) reaches this screen.
    void showAlert(const std::string& title, const std::string& message, eng::Array* captions,
                   std::function<void(int)> answer);
    // "List Load Failed <status>" with EXIT and RETRY.
    void showListLoadFailed(int status, const std::string& message, std::function<void(int)> answer);
    // True, after the refusal sound and the alert, when the internet is out of reach.
    bool refusedOffline();
    // A prompt opened for this screen, closed unanswered when it leaves.
    void keepPrompt(InputPrompt* prompt);

    bool leaving_ = false;
    bool listRequested_ = false;
    int selected_ = 0;

  private:
    void closeDialogs();

    std::vector<eng::RefPtr<BrowserRow>> rows_;
    std::vector<eng::RefPtr<AMessageBox>> alerts_;
    std::vector<eng::RefPtr<InputPrompt>> prompts_;
    eng::TableView* table_ = nullptr;
    eng::LabelTTF* status_ = nullptr;
    eng::LabelTTF* subtitle_ = nullptr;
    screenkit::FrontButton join_;
    eng::Size cellSize_;
    bool registered_ = false;
};
