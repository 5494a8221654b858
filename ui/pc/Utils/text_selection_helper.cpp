/*
 * Collects the selected parts of several chat rows in a map keyed by row index and joins them into
 * one text for the clipboard. Views create and update entries while the user selects, and
 * selectedTextChanged makes the bound full text be computed again. The entries are children of the
 * helper; those removed by deselectIndex or clearSelection are reset first, so their rows can drop
 * the highlight, and then deleted. selectAll only emits a signal, and the answer can come back
 * through setSelections.
 */
#include "Utils/text_selection_helper.h"

#include "Utils/string_helper.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QMetaType>

#include <utility>

namespace Utils {

namespace {

// One row's part of a copy; labelled rows carry their date, time and sender.
QString textSelectionPiece(const TextSelection& selection, bool labelled)
{
    const QString text = selection.getText();
    const QString sender = selection.getSender();
    const QDateTime timestamp = selection.getTimestamp();
    // With neither a valid time nor a sender there is nothing to label with, so even a labelled
    // copy gives the bare text.
    if (!labelled || (!timestamp.isValid() && sender.isEmpty()))
        return text;
    // Both values go into one arg call, so a "%2" typed in the message stays as it is; chained
    // calls would treat it as a placeholder.
    if (!timestamp.isValid())
        return QCoreApplication::translate("Utils::TextSelection", "%1: %2").arg(sender, text);
    const QString stamp = QCoreApplication::translate("Utils::TextSelection", "[%1 %2]")
                              .arg(QLocale::system().toString(timestamp.date(), QLocale::ShortFormat),
                                   StringHelper::formatTime(timestamp.time()));
    if (sender.isEmpty())
        return QCoreApplication::translate("Utils::TextSelection", "%1: %2").arg(stamp, text);
    return QCoreApplication::translate("Utils::TextSelection", "%1 %2: %3").arg(stamp, sender, text);
}

void registerTextSelectionTypes()
{
    // Registration is global to the process, so helpers created later skip it.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    using Selections = QMap<int, TextSelection*>;
    qRegisterMetaType<TextSelection*>("TextSelection*");
    const int mapType = qRegisterMetaType<Selections>("QMap<int,Utils::TextSelection*>");
    // QML and the message model iterate the map through a variant.
    const int iterableType = qMetaTypeId<QtMetaTypePrivate::QAssociativeIterableImpl>();
    // Qt warns when a converter for the same pair of types is registered twice, hence the test.
    if (!QMetaType::hasRegisteredConverterFunction(mapType, iterableType))
        QMetaType::registerConverter<Selections, QtMetaTypePrivate::QAssociativeIterableImpl>(
            QtMetaTypePrivate::QAssociativeIterableConvertFunctor<Selections>());
}

} // namespace

TextSelectionHelper::TextSelectionHelper(QObject* parent) : QObject(parent) { registerTextSelectionTypes(); }

TextSelection* TextSelectionHelper::initSelection(int index, int position)
{
    // Having the helper as parent also keeps the QML engine from taking ownership of the object
    // returned to it.
    auto* selection = new TextSelection(this);
    // Start and end are equal, which marks an empty range at the position where selecting begins.
    selection->set(QString(), position, position, QString(), QDateTime());
    m_Selections.insert(index, selection);
    emit selectedTextChanged();
    return selection;
}

void TextSelectionHelper::updateSelection(int index, const QString& text, int startPos, int endPos,
                                          const QString& sender, const QDateTime& timestamp)
{
    // Null stands for a missing entry as well as for a null one; both get a new object.
    TextSelection* selection = m_Selections.value(index);
    if (!selection) {
        selection = new TextSelection(this);
        m_Selections.insert(index, selection);
    }
    selection->set(text, startPos, endPos, sender, timestamp);
    emit selectedTextChanged();
}

void TextSelectionHelper::setSelections(const QMap<int, TextSelection*>& selections)
{
    m_Selections = selections;
    // Reparenting ties the objects' lifetime to the helper, whoever created them.
    for (TextSelection* selection : qAsConst(m_Selections))
        if (selection)
            selection->setParent(this);
    emit selectedTextChanged();
}

void TextSelectionHelper::deselectIndex(int index)
{
    if (!m_Selections.contains(index))
        return;
    // Taken out before reset, whose signals may lead back here, and deleted last, so listeners
    // still have a live object.
    TextSelection* selection = m_Selections.take(index);
    if (!selection)
        return;
    selection->reset();
    emit selectedTextChanged();
    delete selection;
}

void TextSelectionHelper::clearSelection()
{
    // Taken out first: a row answering selectionCleared may call back into the helper.
    const QMap<int, TextSelection*> held = std::exchange(m_Selections, {});
    for (TextSelection* selection : held)
        if (selection)
            selection->reset();
    qDeleteAll(held);
    emit selectedTextChanged();
}

void TextSelectionHelper::selectAll() { emit selectAllClicked(); }

TextSelection* TextSelectionHelper::getSelection(int index) const { return m_Selections.value(index); }

QString TextSelectionHelper::getFullSelection() const
{
    int count = 0;
    for (const TextSelection* selection : m_Selections)
        if (selection)
            ++count;
    // Null entries do not count, so a single real row is copied without a label.
    const bool labelled = count > 1;
    QString result;
    // QMap iterates in ascending key order, which gives the rows from top to bottom.
    for (const TextSelection* selection : m_Selections) {
        if (!selection)
            continue;
        if (!result.isEmpty())
            result += QLatin1Char('\n');
        result += textSelectionPiece(*selection, labelled);
    }
    // Line separators become plain newlines, while zero-width spaces and object replacement
    // characters, which stand for embedded objects, are dropped.
    result.replace(QChar(0x2028), QLatin1Char('\n'));
    result.remove(QChar(0x200B));
    result.remove(QChar(0xFFFC));
    return result;
}

void TextSelectionHelper::adjustSelectionIndices(int count)
{
    if (count == 0 || m_Selections.isEmpty())
        return;
    // A second map is filled because shifting in place could overwrite a neighbour: with rows 0
    // and 1 and a count of 1, moving 0 first would replace 1. Rows 0 and 3 with a count of 20
    // become 20 and 23.
    QMap<int, TextSelection*> moved;
    for (auto it = m_Selections.cbegin(); it != m_Selections.cend(); ++it)
        moved.insert(it.key() + count, it.value());
    m_Selections = moved;
    emit selectedTextChanged();
}

void TextSelectionHelper::copy()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app || !QGuiApplication::clipboard())
        return;
    QGuiApplication::clipboard()->setText(getFullSelection(), QClipboard::Clipboard);
}

} // namespace Utils
