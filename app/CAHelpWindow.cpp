/*
 * Shows the program's help pages, held as Qt resources, beside a side pane with contents, index
 * and search tabs. The index and the search both read the pages through PageSource for the topics
 * that CAHelp::GetTopics lists, and the rows of the three lists carry a topic number in
 * Qt::UserRole. Clicking or activating a row leads to ShowTopic, which sets the browser's source.
 * The browser then reports sourceChanged, as it does after a link, Back or Forward, and that
 * handler keeps m_currentTopic and the selection in the contents in step. The index is read while
 * the window is built, the page texts at the first search that needs them.
 */
#include "app/CAHelpWindow.h"

#include <QAction>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

#include "app/CAHelpTopics.h"
#include "common/TextUtil.h"
#include "common/ui/QtResString.h"
#include "platform/ui/CommandIcons.h"
#include "platform/ui/QtText.h"

namespace {

constexpr int kWindowTitle = 9075;
constexpr int kContentsTab = 9076;
constexpr int kIndexTab = 9077;
constexpr int kSearchTab = 9078;
constexpr int kLookFor = 9079;
constexpr int kFind = 9080;
constexpr int kNothingFound = 9081;
constexpr int kBack = 9082;
constexpr int kForward = 9083;
constexpr int kHome = 9084;

// The browser wants a qrc: address where QFile in PageSource wants the ":/" form of the same
// resource. Both are built from topic.page, so a change of folder must be made in both.
QString PageUrl(const CAHelp::Topic& topic) { return QStringLiteral("qrc:/help/%1").arg(QLatin1String(topic.page)); }

// A page that cannot be opened gives an empty string. Index then finds no keywords in it and
// Search no words, and neither reports an error.
QString PageSource(const CAHelp::Topic& topic) {
    QFile file(QStringLiteral(":/help/%1").arg(QLatin1String(topic.page)));
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(file.readAll());
}

// The words of each page, read once.
const std::map<int, QString>& PageTexts() {
    // Built by the first call and kept for the rest of the run. The texts are case-folded here
    // because Search folds the query in the same way; the comparison itself heeds case.
    static const std::map<int, QString> texts = [] {
        std::map<int, QString> result;
        for (const CAHelp::Topic& topic : CAHelp::GetTopics()) {
            QTextDocument document;
            // The page goes through a QTextDocument so that only its readable words remain; a
            // search in the raw HTML would also hit tag and attribute names.
            document.setHtml(PageSource(topic));
            result[topic.id] = document.toPlainText().toCaseFolded();
        }
        return result;
    }();
    return texts;
}

// Only the file name counts, so a link to a place within a page ("page.html#part") still gives
// that page's topic. The result 0 stands for no topic.
int TopicOfUrl(const QUrl& url) {
    const QString name = url.fileName();
    for (const CAHelp::Topic& topic : CAHelp::GetTopics())
        if (name == QLatin1String(topic.page)) return topic.id;
    return 0;
}

}  // namespace

std::vector<int> CAHelpWindow::Search(const QString& query) {
    // Anything that is not a word character separates words: "Save, print" becomes "save" and
    // "print".
    const QStringList words =
        query.toCaseFolded().split(QRegularExpression(QStringLiteral("\\W+")), Qt::SkipEmptyParts);
    std::vector<int> found;
    // Without this return a query of blanks or punctuation would match every page, since all_of is
    // true for an empty list.
    if (words.isEmpty()) return found;
    const auto& texts = PageTexts();
    for (const CAHelp::Topic& topic : CAHelp::GetTopics()) {
        auto it = texts.find(topic.id);
        if (it == texts.end()) continue;
        const bool all = std::all_of(words.begin(), words.end(), [&](const QString& w) {
            // The boundary stands only before the word, so the start of a longer word is enough:
            // "plan" finds "planning" but not "floorplan".
            return it->second.contains(QRegularExpression(QStringLiteral("\\b%1").arg(QRegularExpression::escape(w))));
        });
        if (all) found.push_back(topic.id);
    }
    return found;
}

std::vector<CAHelpWindow::IndexEntry> CAHelpWindow::Index() {
    // Each page names its keywords in <meta name="keywords" content="...">.
    static const QRegularExpression meta(QStringLiteral("<meta\\s+name=\"keywords\"\\s+content=\"([^\"]*)\""));
    std::vector<IndexEntry> entries;
    for (const CAHelp::Topic& topic : CAHelp::GetTopics()) {
        // The pattern wants name before content, both in double quotes. A page written otherwise,
        // or without the tag, adds nothing to the index.
        const QRegularExpressionMatch match = meta.match(PageSource(topic));
        if (!match.hasMatch()) continue;
        // One entry is made for each keyword, so "tables, seating plan" gives two that lead to the
        // same topic; the trimming removes the blank after the comma.
        for (const QString& keyword : match.captured(1).split(QLatin1Char(','), Qt::SkipEmptyParts))
            entries.push_back({keyword.trimmed(), topic.id});
    }
    // The topic number settles equal keywords. std::sort does not keep the order of equal
    // elements, so a keyword found on several pages would otherwise have no fixed order.
    std::sort(entries.begin(), entries.end(), [](const IndexEntry& a, const IndexEntry& b) {
        const int order = QString::compare(a.keyword, b.keyword, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a.topic < b.topic;
    });
    return entries;
}

CAHelpWindow::CAHelpWindow(QWidget* parent) : QMainWindow(parent, Qt::Window) {
    setObjectName(QStringLiteral("help"));
    setWindowTitle(bq::LoadResQString(kWindowTitle));
    setWindowIcon(bq::ProgramIcon());
    // An open help window must not count as a last window that keeps the program running after the
    // main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("page"));
    // Pages are ours, from the resources; links out of them open nowhere.
    m_browser->setOpenExternalLinks(false);
    // The browser follows a clicked link itself. The window learns of it only through
    // sourceChanged, connected below.
    m_browser->setOpenLinks(true);

    m_side = new QTabWidget(this);
    m_side->setObjectName(QStringLiteral("side"));

    m_contents = new QTreeWidget(m_side);
    m_contents->setObjectName(QStringLiteral("contents"));
    m_contents->setHeaderHidden(true);
    m_contents->setRootIsDecorated(false);
    for (const CAHelp::Topic& topic : CAHelp::GetTopics()) {
        auto* item = new QTreeWidgetItem(m_contents, {QString::fromLatin1(topic.title)});
        item->setData(0, Qt::UserRole, topic.id);
        item->setIcon(0, bq::CommandIcon(2060));
    }
    // Activation covers the keyboard, the click a single press of the mouse. Where one click
    // raises both signals, the second ShowTopic finds the page already set and loads nothing.
    connect(m_contents, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { ShowTopic(item->data(0, Qt::UserRole).toInt()); });
    connect(m_contents, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { ShowTopic(item->data(0, Qt::UserRole).toInt()); });
    m_side->addTab(m_contents, bq::LoadResQString(kContentsTab));

    auto* indexPage = new QWidget(m_side);
    auto* indexLayout = new QVBoxLayout(indexPage);
    m_indexFilter = new QLineEdit(indexPage);
    m_indexFilter->setObjectName(QStringLiteral("indexFilter"));
    m_indexFilter->setClearButtonEnabled(true);
    m_index = new QListWidget(indexPage);
    m_index->setObjectName(QStringLiteral("index"));
    for (const IndexEntry& entry : Index()) {
        auto* item = new QListWidgetItem(entry.keyword, m_index);
        item->setData(Qt::UserRole, entry.topic);
    }
    indexLayout->addWidget(m_indexFilter);
    indexLayout->addWidget(m_index, 1);
    connect(m_indexFilter, &QLineEdit::textChanged, this, &CAHelpWindow::FilterIndex);
    // Return in the filter opens the first row that FilterIndex has left visible, and does nothing
    // when all are hidden.
    connect(m_indexFilter, &QLineEdit::returnPressed, this, [this] {
        for (int i = 0; i < m_index->count(); ++i)
            if (!m_index->item(i)->isHidden()) {
                ShowTopic(m_index->item(i)->data(Qt::UserRole).toInt());
                return;
            }
    });
    connect(m_index, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { ShowTopic(item->data(Qt::UserRole).toInt()); });
    connect(m_index, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ShowTopic(item->data(Qt::UserRole).toInt()); });
    m_side->addTab(indexPage, bq::LoadResQString(kIndexTab));

    auto* searchPage = new QWidget(m_side);
    auto* searchLayout = new QVBoxLayout(searchPage);
    auto* lookFor = new QLabel(bq::LoadResQString(kLookFor), searchPage);
    auto* searchRow = new QHBoxLayout;
    m_searchEdit = new QLineEdit(searchPage);
    m_searchEdit->setObjectName(QStringLiteral("query"));
    m_searchEdit->setClearButtonEnabled(true);
    lookFor->setBuddy(m_searchEdit);
    auto* find = new QPushButton(bq::LoadResQString(kFind), searchPage);
    find->setObjectName(QStringLiteral("find"));
    searchRow->addWidget(m_searchEdit, 1);
    searchRow->addWidget(find);
    m_results = new QListWidget(searchPage);
    m_results->setObjectName(QStringLiteral("results"));
    searchLayout->addWidget(lookFor);
    searchLayout->addLayout(searchRow);
    searchLayout->addWidget(m_results, 1);
    connect(find, &QPushButton::clicked, this, &CAHelpWindow::RunSearch);
    connect(m_searchEdit, &QLineEdit::returnPressed, this, &CAHelpWindow::RunSearch);
    // The "nothing found" row carries topic 0. It is stopped here because ShowTopic answers a
    // topic it cannot find with the main window's page.
    auto showResult = [this](QListWidgetItem* item) {
        const int topic = item->data(Qt::UserRole).toInt();
        if (topic) ShowTopic(topic);
    };
    connect(m_results, &QListWidget::itemActivated, this, showResult);
    connect(m_results, &QListWidget::itemClicked, this, showResult);
    m_side->addTab(searchPage, bq::LoadResQString(kSearchTab));

    auto* splitter = new QSplitter(this);
    splitter->addWidget(m_side);
    splitter->addWidget(m_browser);
    // Index 1 is the browser, the second widget added: extra width goes to the page, not to the
    // side pane.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({230, 570});
    setCentralWidget(splitter);

    auto* bar = addToolBar(bq::LoadResQString(kWindowTitle));
    bar->setObjectName(QStringLiteral("navigation"));
    bar->setMovable(false);
    QAction* back = bar->addAction(QIcon::fromTheme(QStringLiteral("go-previous"), bq::DrawnCommandIcon(44541)),
                                   bq::LoadResQString(kBack), m_browser, &QTextBrowser::backward);
    QAction* forward = bar->addAction(QIcon::fromTheme(QStringLiteral("go-next"), bq::DrawnCommandIcon(44542)),
                                      bq::LoadResQString(kForward), m_browser, &QTextBrowser::forward);
    bar->addAction(QIcon::fromTheme(QStringLiteral("go-home"), bq::DrawnCommandIcon(2062)), bq::LoadResQString(kHome),
                   this, [this] { ShowTopic(CAHelp::kTopicGettingStarted); });
    // There is no history yet. From here on the browser's two signals below switch the buttons.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    // Runs for each change of page, whoever caused it. Selecting the row in code raises neither
    // itemClicked nor itemActivated, so it does not call ShowTopic again.
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
        m_currentTopic = TopicOfUrl(url);
        for (int i = 0; i < m_contents->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = m_contents->topLevelItem(i);
            if (item->data(0, Qt::UserRole).toInt() == m_currentTopic) m_contents->setCurrentItem(item);
        }
    });
    resize(860, 620);
}

void CAHelpWindow::ShowTopic(int topic) {
    const CAHelp::Topic* page = CAHelp::FindTopic(topic);
    if (!page) page = CAHelp::FindTopic(CAHelp::kTopicMainWindow);
    if (!page) return;
    const QUrl url(PageUrl(*page));
    // Setting the page already shown would load it again and lose the reader's place in it.
    if (m_browser->source() != url) m_browser->setSource(url);
    m_currentTopic = page->id;
}

// m_currentTopic is 0 until a page is shown, so a reader who reopens the pane keeps the page last
// read.
void CAHelpWindow::ShowFirstPageIfNone() {
    if (m_currentTopic == 0) ShowTopic(CAHelp::kTopicGettingStarted);
}

void CAHelpWindow::ShowContents() {
    // The numbers 0, 1 and 2 here and in the next two methods follow the order of the addTab calls
    // in the constructor; they must change together.
    m_side->setCurrentIndex(0);
    ShowFirstPageIfNone();
}

void CAHelpWindow::ShowIndex() {
    m_side->setCurrentIndex(1);
    ShowFirstPageIfNone();
    m_indexFilter->setFocus();
}

void CAHelpWindow::ShowSearch() {
    m_side->setCurrentIndex(2);
    ShowFirstPageIfNone();
    m_searchEdit->setFocus();
    // With the old query selected, typing replaces it.
    m_searchEdit->selectAll();
}

// Rows are hidden, not removed, so clearing the filter brings them back without reading the pages
// again. A keyword must begin with the text: "plan" keeps "Planning" and hides "Floor plan".
void CAHelpWindow::FilterIndex(const QString& text) {
    const QString wanted = text.trimmed();
    for (int i = 0; i < m_index->count(); ++i) {
        QListWidgetItem* item = m_index->item(i);
        item->setHidden(!wanted.isEmpty() && !item->text().startsWith(wanted, Qt::CaseInsensitive));
    }
}

void CAHelpWindow::RunSearch() {
    m_results->clear();
    const std::vector<int> topics = Search(m_searchEdit->text());
    for (int topic : topics) {
        // The pointer is used untested: the numbers come from GetTopics by way of Search, so
        // FindTopic has to know each topic listed there.
        const CAHelp::Topic* page = CAHelp::FindTopic(topic);
        auto* item = new QListWidgetItem(QString::fromLatin1(page->title), m_results);
        item->setData(Qt::UserRole, topic);
    }
    // A blank query leaves the list empty without a message. A query such as "?!" is not blank but
    // holds no word, so it does get the message.
    if (topics.empty() && !m_searchEdit->text().trimmed().isEmpty()) {
        auto* item = new QListWidgetItem(bq::LoadResQString(kNothingFound), m_results);
        item->setFlags(Qt::NoItemFlags);
        item->setData(Qt::UserRole, 0);
    }
}
