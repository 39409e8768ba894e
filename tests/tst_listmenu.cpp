// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/actionbutton.h"
#include "app/window/form1.h"
#include "app/window/listmenu.h"
#include "joblist/joblist.h"
#include "joblist/view/joblistview.h"
#include "core/entryaddress.h"
#include "core/eventyield.h"
#include "core/messagetext.h"
#include "sources/addurllists.h"

#include "support/entrytexts.h"
#include "support/fakedesktop.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using joblist::Mark;
using namespace Qt::StringLiterals;

namespace {

struct Marked {
    Marked(QString text, Mark mark = Mark::None, QString reason = {})
        : text(std::move(text)), mark(mark), reason(std::move(reason)) { }
    QString text;
    Mark mark;
    QString reason;
};

void fill(joblist::JobList &jobs, const QList<Marked> &entries)
{
    for (const Marked &entry : entries) {
        jobs.add(entry.text);
        if (entry.mark != Mark::None)
            jobs.setMark(jobs.count(), entry.mark, entry.reason);
    }
}

// A window on fakes, its list filled, and its menu as it would open now.
struct Window {
    FakeDesktop fakes;
    app::Form1 form{fakes.make()};

    app::ListMenu &menu()
    {
        form.listMenu().updateActions();
        return form.listMenu();
    }
    // Reads `path` back through the list button, as a user would.
    QStringList readBack(const QString &path)
    {
        joblist::JobList &jobs = form.jobs();
        jobs.removeIf([](const joblist::Entry &) { return true; });
        fakes.fileDialog->answers << QStringList{path};
        form.Check6()->click();
        return entryTexts(jobs);
    }
};

QStringList filesIn(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

class TestListMenu : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void menu_offersTheThreeActionsInOrder()
    {
        Window window;
        QStringList texts;
        for (const QAction *action : window.form.listMenu().menu()->actions())
            texts << action->text();
        QCOMPARE(texts, (QStringList{QStringLiteral("Remove printed entries"), QStringLiteral("Save list as..."),
                                     QStringLiteral("Copy outcomes")}));
    }

    // Stop heads the menu only while a run goes on; chosen, it stops the run
    // as Esc does, and the menu is as it was once the run is over.
    void stop_isOfferedOnlyDuringARun()
    {
        Window window;
        window.fakes.pages.script->held << QStringLiteral("/b");
        fill(window.form.jobs(), {{u"/a"_s}, {u"/b"_s}, {u"/c"_s}});
        const QList<QAction *> between = window.menu().menu()->actions();
        QVERIFY(!between.contains(window.form.listMenu().stopAction()));

        window.form.Check2()->click();
        QTRY_COMPARE(window.form.jobs().mark(1), Mark::Printed);
        const QList<QAction *> during = window.menu().menu()->actions();
        QCOMPARE(during.value(0), window.form.listMenu().stopAction());
        QCOMPARE(during.value(0)->text(), QStringLiteral("Stop"));
        QCOMPARE(during.mid(2), between);

        during.value(0)->trigger();
        QTRY_VERIFY(!window.form.printRun().running());
        QCOMPARE(window.form.jobs().reason(2), QStringLiteral("stopped"));
        QCOMPARE(window.form.jobs().reason(3), QStringLiteral("stopped"));
        QCOMPARE(window.menu().menu()->actions(), between);
    }

    void removePrinted_keepsFailedUncertainAndUnmarked_data()
    {
        QTest::addColumn<QList<Marked>>("entries");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("every mark once")
            << QList<Marked>{{u"/none"_s},
                             {u"/printed"_s, Mark::Printed},
                             {u"/incomplete"_s, Mark::PrintedIncomplete, u"still loading"_s},
                             {u"/not"_s, Mark::NotPrinted, u"file not found"_s},
                             {u"/maybe"_s, Mark::MayHavePrinted, u"connection closed"_s},
                             {u"/sent"_s, Mark::Sent},
                             {u"/held"_s, Mark::Held, u"printer stopped"_s},
                             {u"/aborted"_s, Mark::Aborted, u"canceled"_s},
                             {u"/unknown"_s, Mark::AnswerUnknown}}
            << QStringList{u"/none"_s, u"/not"_s, u"/maybe"_s, u"/aborted"_s, u"/unknown"_s};
        QTest::newRow("runs at both ends and in the middle")
            << QList<Marked>{{u"/p1"_s, Mark::Printed}, {u"/p2"_s, Mark::Sent},  {u"/keep1"_s, Mark::NotPrinted},
                             {u"/p3"_s, Mark::Held},    {u"/p4"_s, Mark::Printed}, {u"/keep2"_s},
                             {u"/p5"_s, Mark::PrintedIncomplete}}
            << QStringList{u"/keep1"_s, u"/keep2"_s};
        QTest::newRow("same text, different marks")
            << QList<Marked>{{u"/same"_s, Mark::Printed}, {u"/same"_s, Mark::NotPrinted}, {u"/same"_s, Mark::Sent}}
            << QStringList{u"/same"_s};
        QTest::newRow("everything printed") << QList<Marked>{{u"/a"_s, Mark::Printed}, {u"/b"_s, Mark::Sent}} << QStringList{};
        QTest::newRow("nothing printed")
            << QList<Marked>{{u"/a"_s, Mark::NotPrinted}, {u"/b"_s}, {u"/c"_s, Mark::MayHavePrinted}}
            << QStringList{u"/a"_s, u"/b"_s, u"/c"_s};
    }
    void removePrinted_keepsFailedUncertainAndUnmarked()
    {
        QFETCH(const QList<Marked>, entries);
        QFETCH(const QStringList, kept);
        Window window;
        joblist::JobList &jobs = window.form.jobs();
        fill(jobs, entries);
        QAction *remove = window.menu().removePrintedAction();
        QCOMPARE(remove->isEnabled(), kept.size() < entries.size());
        remove->trigger();
        QCOMPARE(entryTexts(jobs), kept);
        // Each entry that stays keeps its own mark and reason.
        for (int position = 1; position <= jobs.count(); ++position) {
            const auto original = std::find_if(entries.cbegin(), entries.cend(), [&](const Marked &entry) {
                return entry.text == jobs.text(position) && entry.mark == jobs.mark(position);
            });
            QVERIFY(original != entries.cend());
            QCOMPARE(jobs.reason(position), original->reason);
        }
        QVERIFY(!window.menu().removePrintedAction()->isEnabled());
    }

    // A hundred thousand entries, printed and failed ones alternating: the
    // worst case for removal in runs.
    void removePrinted_scatteredThroughALongList()
    {
        joblist::JobList jobs;
        constexpr int Count = 100'000;
        for (int i = 0; i < Count; ++i) {
            jobs.add(u"/doc/" + QString::number(i));
            jobs.setMark(i + 1, i % 2 ? Mark::NotPrinted : Mark::Printed);
        }
        QSignalSpy removals(&jobs, &QAbstractItemModel::rowsRemoved);
        QCOMPARE(jobs.removeIf([](const joblist::Entry &entry) { return entry.mark == Mark::Printed; }), Count / 2);
        QCOMPARE(jobs.count(), Count / 2);
        QCOMPARE(removals.size(), Count / 2);
        for (int position = 1; position <= jobs.count(); ++position) {
            QCOMPARE(jobs.text(position), u"/doc/" + QString::number(2 * position - 1));
            QCOMPARE(jobs.mark(position), Mark::NotPrinted);
        }
    }

    // The first pending entry is still found after a removal in runs above,
    // around and below it.
    void removeIf_keepsTheRunsNextEntry_data()
    {
        QTest::addColumn<QList<int>>("removed");
        QTest::addColumn<QString>("next");
        QTest::newRow("above") << QList<int>{1, 2} << u"/3"_s;
        QTest::newRow("the next one itself") << QList<int>{3} << u"/4"_s;
        QTest::newRow("a run through it") << QList<int>{2, 3, 4} << u"/5"_s;
        QTest::newRow("below") << QList<int>{5} << u"/3"_s;
    }
    void removeIf_keepsTheRunsNextEntry()
    {
        QFETCH(const QList<int>, removed);
        QFETCH(const QString, next);
        joblist::JobList jobs;
        for (const QString &text : {u"/1"_s, u"/2"_s, u"/3"_s, u"/4"_s, u"/5"_s})
            jobs.add(text);
        jobs.beginRun();
        jobs.setMark(1, Mark::Printed);
        jobs.setMark(2, Mark::Printed);
        QCOMPARE(jobs.firstPending(), 3);
        jobs.removeIf([&](const joblist::Entry &entry) { return removed.contains(entry.text.mid(1).toInt()); });
        QCOMPARE(jobs.text(jobs.firstPending()), next);
        QCOMPARE(jobs.pendingCount(), int(3 - std::count_if(removed.cbegin(), removed.cend(), [](int n) { return n >= 3; })));
    }

    void removePrinted_waitsForTheRunToEnd()
    {
        Window window;
        window.fakes.pages.script->held << QStringLiteral("/b");
        fill(window.form.jobs(), {{u"/a"_s}, {u"/b"_s}});
        window.form.Check2()->click();
        QTRY_COMPARE(window.form.jobs().mark(1), Mark::Printed);
        QVERIFY(window.form.printRun().running());
        QVERIFY(!window.menu().removePrintedAction()->isEnabled());
        window.form.listMenu().removePrintedEntries();
        QCOMPARE(entryTexts(window.form.jobs()), (QStringList{u"/a"_s, u"/b"_s}));

        QVERIFY(window.fakes.pages.release(QStringLiteral("/b")));
        QTRY_VERIFY(!window.form.printRun().running());
        window.menu().removePrintedAction()->trigger();
        QCOMPARE(entryTexts(window.form.jobs()), QStringList{});
    }

    // Each entry between two plain ones, saved and read back through the list
    // button: what can be written comes back as it was, the rest is named.
    void saveList_readsBackAsItWas_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("written");
        QTest::newRow("plain path") << u"/docs/a.htm"_s << true;
        QTest::newRow("spaces") << u"/my docs/a b.htm"_s << true;
        QTest::newRow("percent signs") << u"/docs/100%.htm"_s << true;
        QTest::newRow("an escape spelled in a name") << u"/docs/50%20off.htm"_s << true;
        QTest::newRow("percent and space") << u"/docs/100% sure.htm"_s << true;
        QTest::newRow("not UTF-8") << core::entryText("/docs/caf\xe9.htm") << true;
        QTest::newRow("not UTF-8, with a space") << core::entryText("/my docs/caf\xe9 noir.htm") << true;
        QTest::newRow("non-ASCII with a space") << QStringLiteral("/docs/caf\u00e9 \u00fc.htm") << true;
        QTest::newRow("a tab in a name") << u"/docs/a\tb.htm"_s << true;
        QTest::newRow("a line break in a name") << u"/docs/two\nlines.htm"_s << true;
        QTest::newRow("file URL as typed") << u"file:///docs/a.htm"_s << true;
        QTest::newRow("address with a query") << u"https://example.com/find?q=a%20b&lang=en#top"_s << true;
        QTest::newRow("markup in a data address") << u"data:text/html,<h1>x</h1>"_s << true;
        QTest::newRow("a quote and a bar in an address") << u"http://host/good/\"q|b"_s << true;
        QTest::newRow("a local name with signs") << u"/docs/a\"b<c>.htm"_s << true;
        QTest::newRow("address in quotes of its own") << u"\"http://host/a\""_s << false;
        QTest::newRow("address with a line break") << u"https://example.com/a\nb.htm"_s << false;
        QTest::newRow("address with a space") << u"https://example.com/a b.htm"_s << false;
    }
    void saveList_readsBackAsItWas()
    {
        QFETCH(const QString, entry);
        QFETCH(const bool, written);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("list.txt"));
        Window window;
        window.form.jobs().add(QStringLiteral("/before.htm"));
        window.form.jobs().add(entry);
        window.form.jobs().add(QStringLiteral("/after.htm"));
        window.fakes.saveDialog->answers << path;
        window.menu().saveListAction()->trigger();

        const QStringList expected = written ? QStringList{u"/before.htm"_s, entry, u"/after.htm"_s}
                                             : QStringList{u"/before.htm"_s, u"/after.htm"_s};
        QCOMPARE(window.fakes.messageBox->shown.size(), written ? 0 : 1);
        if (!written)
            QVERIFY(window.fakes.messageBox->shown.first().contains(core::oneLine(entry)));
        QCOMPARE(window.readBack(path), expected);
        QCOMPARE(filesIn(dir), QStringList{u"list.txt"_s});
    }

    // A user name and password written into an address stay out of the file.
    void saveList_leavesOutUserAndPassword()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("list.txt"));
        Window window;
        window.form.jobs().add(u"https://ann:pw-SECRET@intra.example/r?a=b"_s);
        window.fakes.saveDialog->answers << path;
        window.menu().saveListAction()->trigger();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("https://intra.example/r?a=b\n"));
    }

    // A whole list in one file, replacing an older one: UTF-8, one line each.
    void saveList_wholeListReplacesTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("list.txt"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("/old.htm\n");
        old.close();
        const QStringList entries{u"/a b.htm"_s, QStringLiteral("/caf\u00e9.htm"), core::entryText("/x\xff.htm"),
                                  u"http://example.com/?a=1&b=2"_s};
        Window window;
        for (const QString &entry : entries)
            window.form.jobs().add(entry);
        window.fakes.saveDialog->answers << path;
        window.menu().saveListAction()->trigger();

        QCOMPARE(window.fakes.saveDialog->calls.size(), 1);
        QVERIFY(window.fakes.messageBox->shown.isEmpty());
        QVERIFY(old.open(QIODevice::ReadOnly));
        const QByteArray bytes = old.readAll();
        QVERIFY(bytes.isValidUtf8());
        QCOMPARE(bytes.count('\n'), entries.size());
        QCOMPARE(window.readBack(path), entries);
        QCOMPARE(filesIn(dir), QStringList{u"list.txt"_s});
    }

    void saveList_cancelOrFailureLeavesNothing()
    {
        QTemporaryDir dir;
        Window window;
        window.form.jobs().add(QStringLiteral("/a.htm"));
        window.menu().saveListAction()->trigger();
        QVERIFY(window.fakes.messageBox->shown.isEmpty());

        const QString unreachable = dir.filePath(QStringLiteral("missing/list.txt"));
        window.fakes.saveDialog->answers << unreachable;
        window.menu().saveListAction()->trigger();
        QCOMPARE(window.fakes.messageBox->shown.size(), 1);
        QVERIFY(window.fakes.messageBox->shown.first().startsWith(u"The list could not be saved"));
        QVERIFY(window.fakes.messageBox->shown.first().contains(unreachable));
        QCOMPARE(filesIn(dir), QStringList{});
    }

    void copyOutcomes_givesOneRowPerEntry_data()
    {
        QTest::addColumn<QList<Marked>>("entries");
        QTest::addColumn<QString>("table");
        QTest::newRow("unmarked") << QList<Marked>{{u"/a.htm"_s}} << u"/a.htm\t\t\n"_s;
        QTest::newRow("outcomes and reasons")
            << QList<Marked>{{u"/p.htm"_s, Mark::Printed},
                             {u"/n.htm"_s, Mark::NotPrinted, u"file not found"_s},
                             {u"/i.htm"_s, Mark::PrintedIncomplete, u"still loading after 30 s"_s},
                             {u"/h.htm"_s, Mark::Held, u"the printer is stopped"_s},
                             {u"/x.htm"_s, Mark::Aborted},
                             {u"/u.htm"_s, Mark::AnswerUnknown, u"no answer"_s}}
            << u"/p.htm\tPrinted\t\n"
               "/n.htm\tNot printed\tfile not found\n"
               "/i.htm\tPrinted before it finished loading\tstill loading after 30 s\n"
               "/h.htm\tHeld\tthe printer is stopped\n"
               "/x.htm\tThe printer aborted it\t\n"
               u"/u.htm\tSent; the printer's answer is unknown\tno answer\n"_s;
        QTest::newRow("tabs and line breaks stay inside their cell")
            << QList<Marked>{{u"/a\tb\nc.htm"_s, Mark::NotPrinted, u"line one\r\nline two"_s}}
            << u"/a b c.htm\tNot printed\tline one  line two\n"_s;
    }
    void copyOutcomes_givesOneRowPerEntry()
    {
        QFETCH(const QList<Marked>, entries);
        QFETCH(const QString, table);
        Window window;
        fill(window.form.jobs(), entries);
        QGuiApplication::clipboard()->clear();
        window.menu().copyOutcomesAction()->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), table);
    }

    // A right-click opens the menu over the list; the button's release goes
    // to the menu, and moving over the list afterwards reorders nothing.
    void rightClick_opensTheMenuWithoutStartingADrag()
    {
        Window window;
        fill(window.form.jobs(), {{u"/a"_s}, {u"/b"_s}, {u"/c"_s}});
        window.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.form));
        joblist::JobListView *list = window.form.ListView1();
        const QPoint first = list->visualRect(window.form.jobs().index(0, 0)).center();
        const QPoint third = list->visualRect(window.form.jobs().index(2, 0)).center();
        // Through the window, as the platform delivers it: only then does the
        // press bring the context menu event with it.
        QTest::mousePress(window.form.windowHandle(), Qt::RightButton, {}, list->viewport()->mapTo(&window.form, first));
        QMenu *menu = window.form.listMenu().menu();
        QTRY_VERIFY(menu->isVisible());
        menu->close();
        QTest::mouseMove(list->viewport(), third);
        QCOMPARE(entryTexts(window.form.jobs()), (QStringList{u"/a"_s, u"/b"_s, u"/c"_s}));
    }

    // Shift+F10, the Menu key of keyboards without one, opens the menu at
    // the selected entry, where the platform opens it for the Menu key.
    void shiftF10_opensTheMenuAtTheSelectedEntry_data()
    {
        QTest::addColumn<int>("selected");
        QTest::newRow("first entry") << 1;
        QTest::newRow("third entry") << 3;
    }
    void shiftF10_opensTheMenuAtTheSelectedEntry()
    {
        QFETCH(int, selected);
        Window window;
        fill(window.form.jobs(), {{u"/a"_s}, {u"/b"_s}, {u"/c"_s}});
        window.form.show();
        QVERIFY(QTest::qWaitForWindowActive(&window.form));
        joblist::JobListView *list = window.form.ListView1();
        list->setFocus();
        list->selectPosition(selected);
        QMenu *menu = window.form.listMenu().menu();
        QVERIFY(!menu->isVisible());

        QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);

        QTRY_VERIFY(menu->isVisible());
        const QRect entry = list->visualRect(window.form.jobs().index(selected - 1, 0));
        const QPoint opened = list->viewport()->mapFromGlobal(menu->pos());
        QVERIFY2(entry.contains(opened), qPrintable(u"opened at "_s + QString::number(opened.y())));
        menu->close();
        QCOMPARE(entryTexts(window.form.jobs()), (QStringList{u"/a"_s, u"/b"_s, u"/c"_s}));
    }

    // F10 alone, or with Ctrl, is not the menu's key.
    void otherF10_opensNoMenu()
    {
        Window window;
        fill(window.form.jobs(), {{u"/a"_s}});
        window.form.show();
        QVERIFY(QTest::qWaitForWindowActive(&window.form));
        joblist::JobListView *list = window.form.ListView1();
        list->setFocus();
        list->selectPosition(1);
        QTest::keyClick(list, Qt::Key_F10);
        QTest::keyClick(list, Qt::Key_F10, Qt::ControlModifier | Qt::ShiftModifier);
        QCoreApplication::processEvents();
        QVERIFY(!window.form.listMenu().menu()->isVisible());
    }
};

QTEST_MAIN(TestListMenu)
#include "tst_listmenu.moc"
