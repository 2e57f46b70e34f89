/*
 * Writes raw printer output to the port named in PortaPar, opened as a file. BeginDOC has to come
 * first, since every write throws TErroImpressora while no document is open, and EndDoc closes the
 * port. Text gathers in m_linha through AddString until WriteStr sends it, while control commands
 * go out at once and so precede any text still waiting.
 */
#include "shell/PrintGNRDialog.h"

#include <QFile>

TErroImpressora::TErroImpressora(const QString& sTexto) : std::runtime_error(sTexto.toStdString()), m_texto(sTexto) {}

struct TPrintGNRDialog::TSaida {
    QFile arquivo;
};

TPrintGNRDialog::TPrintGNRDialog() = default;
TPrintGNRDialog::~TPrintGNRDialog() = default;

void TPrintGNRDialog::BeginDOC()
{
    m_linha.clear();
    m_saida = std::make_unique<TSaida>();
    m_saida->arquivo.setFileName(PortaPar);
    if (!m_saida->arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        // Dropped before the throw, so that Aberto answers false after a failed opening.
        m_saida.reset();
        throw TErroImpressora(QStringLiteral("Não foi possível abrir a impressora: ") + PortaPar);
    }
}

// Destroying the QFile closes the port. Text not yet passed to WriteStr is not sent, and the next
// BeginDOC clears it.
void TPrintGNRDialog::EndDoc() { m_saida.reset(); }
bool TPrintGNRDialog::Aberto() const { return m_saida != nullptr; }

void TPrintGNRDialog::escreve(const QByteArray& bytes)
{
    if (!m_saida)
        throw TErroImpressora(QStringLiteral("A impressora não está aberta."));
    m_saida->arquivo.write(bytes);
}

void TPrintGNRDialog::AddString(const QString& sTexto, int iColuna)
{
    // Columns count from 1: for column 5 an empty line is padded to four spaces. A line already
    // past that column gets the text appended directly at its end.
    while (m_linha.size() <= iColuna - 2)
        m_linha += QLatin1Char(' ');
    m_linha += sTexto;
}
// Sends no line ending; CR and LF are separate calls.
void TPrintGNRDialog::WriteStr() { escreve(m_linha.toLatin1()); m_linha.clear(); }
void TPrintGNRDialog::CR() { escreve(QByteArray(1, '\r')); }
void TPrintGNRDialog::LF() { escreve(QByteArray(1, '\n')); }
void TPrintGNRDialog::PulaPagina() { escreve(QByteArray(1, '\f')); }
void TPrintGNRDialog::Reset() { escreve(QByteArray("\x1b@", 2)); }
// The length is given because the command ends in a zero byte, which would otherwise be taken as
// the end of the string. The cut is followed by a drawer pulse.
void TPrintGNRDialog::Guilhotina() { escreve(QByteArray("\x1dV\x00", 3)); Gaveta(QStringLiteral("60"), QStringLiteral("120")); }
void TPrintGNRDialog::Gaveta(const QString& sT1, const QString& sT2)
{
    QByteArray b("\x1bp\x00", 3);
    // Each time is sent as one byte, "60" as 0x3C; text that is not a number gives 0.
    b.append(char(sT1.toInt()));
    b.append(char(sT2.toInt()));
    escreve(b);
}
void TPrintGNRDialog::Gaveta2(const QString&, const QString&) {}
void TPrintGNRDialog::QRCode(const QString&) {}
void TPrintGNRDialog::TamanhoFonte(bool) {}
// Low byte first: 300 becomes 0x2C 0x01.
QByteArray TPrintGNRDialog::Int2TB(int v) { QByteArray b; b.append(char(v & 0xff)); b.append(char((v >> 8) & 0xff)); return b; }
void TPrintGNRDialog::setCompress(bool b) { m_compress = b; }
void TPrintGNRDialog::setUmOitavo(bool b) { m_umOitavo = b; }
void TPrintGNRDialog::setUmSexto(bool b) { m_umSexto = b; }
void TPrintGNRDialog::setSetDois(bool b) { m_setDois = b; }
void TPrintGNRDialog::setNDuzentos(bool b) { m_nDuzentos = b; }
void TPrintGNRDialog::setDozeCPI(bool b) { m_dozeCPI = b; }
void TPrintGNRDialog::setDezCPI(bool b) { m_dezCPI = b; }
void TPrintGNRDialog::setSetPagina(bool b) { m_setPagina = b; }
// Unlike the other setters, this one writes to the printer, so it needs an open document.
void TPrintGNRDialog::setNegrito(bool b) { m_negrito = b; escreve(b ? QByteArray("\x1bG", 2) : QByteArray("\x1bH", 2)); }
