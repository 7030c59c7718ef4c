// Fields: {\field{\*\fldinst HYPERLINK "..."}{\fldrslt text}}. The instruction is read to make the result a
// link or a page number; a SYMBOL field saved without its result shows its character.

#include "viewer/RtfParser.h"

#include "viewer/RtfFormat.h"

#include <QRegularExpression>

namespace verdalis::viewer {

namespace {

QString hyperlinkTarget(const QString &instruction)
{
    static const QRegularExpression hyperlink(QStringLiteral("^\\s*HYPERLINK\\b(.*)$"),
                                              QRegularExpression::CaseInsensitiveOption |
                                                  QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = hyperlink.match(instruction);
    if (!match.hasMatch()) {
        return QString();
    }
    // HYPERLINK "url" \l "bookmark" \o "tip": the first argument not belonging to a switch is the
    // address, \l names a place inside it.
    static const QRegularExpression argument(QStringLiteral("\\\\([a-zA-Z])|\"([^\"]*)\"|([^\\s\"]+)"));
    QString url;
    QString bookmark;
    QChar pendingSwitch;
    auto it = argument.globalMatch(match.captured(1));
    while (it.hasNext()) {
        const QRegularExpressionMatch part = it.next();
        if (part.capturedLength(1) > 0) {
            pendingSwitch = part.captured(1).at(0).toLower();
            continue;
        }
        const QString value =
            part.capturedLength(2) > 0 || part.capturedStart(2) >= 0 ? part.captured(2) : part.captured(3);
        if (pendingSwitch == QLatin1Char('l')) {
            bookmark = value;
        } else if (pendingSwitch.isNull() && url.isEmpty()) {
            url = value;
        }
        pendingSwitch = QChar();
    }
    url.replace(QLatin1String("\\\\"), QLatin1String("\\"));
    if (!bookmark.isEmpty()) {
        url += QLatin1Char('#') + bookmark;
    }
    return url;
}

// PAGE and NUMPAGES fields: the printer puts each page's number and the page count in their place.
int pageFieldOf(const QString &instruction)
{
    static const QRegularExpression page(QStringLiteral("^\\s*(PAGE|NUMPAGES|SECTIONPAGES)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = page.match(instruction);
    if (!match.hasMatch()) {
        return RtfFormat::NoPageField;
    }
    return match.captured(1).compare(QLatin1String("PAGE"), Qt::CaseInsensitive) == 0 ? RtfFormat::PageNumberField
                                                                                      : RtfFormat::PageCountField;
}

} // namespace

bool RtfParser::startField(const QByteArray &, int)
{
    State &s = state();
    m_fields.append(Field());
    s.field = int(m_fields.size()) - 1;
    s.ownsField = true;
    return true;
}

bool RtfParser::startFieldInstruction(const QByteArray &, int)
{
    state().destination = Destination::FieldInstruction;
    return true;
}

bool RtfParser::startFieldResultWord(const QByteArray &, int)
{
    startFieldResult();
    return true;
}

void RtfParser::startFieldResult()
{
    State &s = state();
    s.destination = Destination::Text;
    if (s.field < 0 || s.field >= m_fields.size()) {
        return;
    }
    s.fieldResult = s.field;
    Field &field = m_fields[s.field];
    field.href = hyperlinkTarget(field.instruction);
    if (!field.href.isEmpty()) {
        s.chars.link = s.field;
    }
    s.chars.pageField = pageFieldOf(field.instruction);
}

void RtfParser::finishField(const State &fieldState)
{
    if (fieldState.field < 0 || fieldState.field >= m_fields.size() || m_fields[fieldState.field].hadResult) {
        return;
    }
    // SYMBOL 74 \f "Wingdings": a field that names one character and was saved without its result.
    static const QRegularExpression symbol(QStringLiteral("^\\s*SYMBOL\\s+(\\d+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = symbol.match(m_fields[fieldState.field].instruction);
    const int code = match.hasMatch() ? match.captured(1).toInt() : 0;
    if (code >= 0x20 && code <= 0xFFFF && state().destination == Destination::Text) {
        addText(QString(QChar(char16_t(code))));
    }
}

} // namespace verdalis::viewer
