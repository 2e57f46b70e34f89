/*
 * Turns receipt blocks into printer bytes on a port, or into lines of a spool file when
 * DarumaRede.ini exists. ImprimeRecibo drives one receipt: ComunicacaoOK opens the output,
 * ImprimeTexto takes each block in order, and Fecha ends the document. On the port road the
 * framework class translates the markup and holds the open printer. On the network road the blocks
 * gather in Memo1 and nothing is written before Fecha. Failures travel as 0 or false with the
 * reason in Erro(); TErroImpressora leaves Fecha when the spool cannot be written.
 */
#include "devices/ComunicaDaruma.h"

#include "devices/ComandosTermicas.h"
#include "devices/SpoolImpressao.h"
#include "core/Codificacao.h"
#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "ui/EscPos.h"
#include "ui/PrintGNRDialog.h"
#include "core/Utf8.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QStyle>

#include <algorithm>

REGISTRA_JANELA(TFrmMsgDaruma);

namespace {

// A file that cannot be opened and an empty one both give an empty string; trimming drops the line
// end an editor leaves after the path.
QString leArquivoComunicaDaruma(const QString& sNome)
{
    QFile f(Instalacao::Arquivo(sNome));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readAll()).trimmed();
}

} // namespace

// ---- TDarumaFramework ------------------------------------------------------------------------

TDarumaFramework::TDarumaFramework() = default;
// Descarrega keeps a TErroImpressora as text in m_erro, so that error does not leave the
// destructor.
TDarumaFramework::~TDarumaFramework() { Descarrega(); }

QString TDarumaFramework::Porta()
{
    const QString sPorta = leArquivoComunicaDaruma(QStringLiteral("DarumaFramework.ini"));
    return sPorta.isEmpty() ? QStringLiteral("/dev/usb/lp0") : sPorta;
}

// Returns 0 so that a failing call can record its reason and return in one statement.
int TDarumaFramework::falha(const QString& sErro)
{
    m_erro = sErro;
    return 0;
}

int TDarumaFramework::envia(const QByteArray& bytes)
{
    return ComandosTermicas::Envia(m_imp, bytes, s("A impressora DARUMA não está conectada."), m_erro) ? 1 : 0;
}

int TDarumaFramework::eBuscarPortaVelocidade()
{
    // The printer already held is ended and destroyed before Abre runs, so the same port is not
    // held twice.
    Descarrega();
    m_imp = ComandosTermicas::Abre(Porta(), m_erro);
    return m_imp ? 1 : 0;
}

// One pass over the text: plain characters gather in sTrecho, and each mark first flushes them as
// Windows-1252, then adds its own bytes, which keeps text and commands in order. Everything goes
// out in one envia. The second argument is ignored.
int TDarumaFramework::iImprimirTexto(const QString& sTexto, int)
{
    // The markup the receipts use; anything else is text.
    struct Marca {
        const char* texto;
        QByteArray bytes;
    };
    // The explicit length 3 matters: some commands end in a zero byte, which would be lost if the
    // array were built from a plain C string.
    static const Marca marcas[] = {
        {"<gui></gui>", QByteArray("\x1d\x56\x00", 3)}, {"<b>", QByteArray("\x1b\x45\x01", 3)},
        {"</b>", QByteArray("\x1b\x45\x00", 3)},        {"<ce>", QByteArray("\x1b\x61\x01", 3)},
        {"</ce>", QByteArray("\x1b\x61\x00", 3)},
    };
    QByteArray b;
    QString sResto = sTexto;
    qsizetype i = 0;
    QString sTrecho;
    while (i < sResto.size()) {
        bool bMarca = false;
        // "<qrcode>text<lmodulo>n</lmodulo></qrcode>": the QR code of the text, modules of n dots.
        if (QStringView(sResto).mid(i).startsWith(QLatin1String("<qrcode>"))) {
            const qsizetype fim = sResto.indexOf(QLatin1String("</qrcode>"), i);
            // Without the closing mark fim is -1 and "<qrcode>" prints as ordinary text.
            if (fim > i) {
                QString sQr = sResto.mid(i + 8, fim - i - 8);
                int iModulo = 4;
                const qsizetype m = sQr.indexOf(QLatin1String("<lmodulo>"));
                if (m >= 0) {
                    const qsizetype mf = sQr.indexOf(QLatin1String("</lmodulo>"), m);
                    // Text that is no number gives 0 and becomes 1; 20 becomes 16. For
                    // "ABC<lmodulo>6</lmodulo>", m is 3 and mf is 13, so the module is 6 and the
                    // removal of 20 characters leaves "ABC".
                    iModulo = std::clamp(sQr.mid(m + 9, mf - m - 9).trimmed().toInt(), 1, 16);
                    sQr.remove(m, mf < 0 ? sQr.size() - m : mf + 10 - m);
                }
                b += Codificacao::ParaWindows1252(sTrecho) + TFrmEscPos::BlocoQRCode(sQr, iModulo);
                sTrecho.clear();
                i = fim + 9;
                continue;
            }
        }
        // "<code128>digits</code128>": the digits' Code 128 set C (the SAT extract's key); other
        // text in it leaves the mark as text.
        if (QStringView(sResto).mid(i).startsWith(QLatin1String("<code128>"))) {
            const qsizetype fim = sResto.indexOf(QLatin1String("</code128>"), i);
            if (fim > i) {
                try {
                    // Built before b and sTrecho are touched: when it throws, nothing has been
                    // flushed and the scan goes on from the same "<" as text.
                    const QByteArray barras = TFrmEscPos::BlocoBarras128c(sResto.mid(i + 9, fim - i - 9));
                    b += Codificacao::ParaWindows1252(sTrecho) + barras;
                    sTrecho.clear();
                    i = fim + 10;
                    continue;
                } catch (const TErroEscPos&) {
                    // printed as the text it is
                }
            }
        }
        if (sResto.at(i) == QLatin1Char('<')) {
            for (const Marca& m : marcas) {
                const QLatin1StringView marca(m.texto);
                if (QStringView(sResto).mid(i).startsWith(marca)) {
                    b += Codificacao::ParaWindows1252(sTrecho) + m.bytes;
                    sTrecho.clear();
                    i += marca.size();
                    bMarca = true;
                    break;
                }
            }
        }
        if (!bMarca)
            sTrecho += sResto.at(i++);
    }
    b += Codificacao::ParaWindows1252(sTrecho);
    return envia(b);
}

int TDarumaFramework::iEnviarBMP(const QString& sArquivo)
{
    QString sErro;
    // An empty result means the picture could not be prepared, with the reason in sErro.
    const QByteArray b = ComandosTermicas::Imagem(sArquivo, 576, sErro);
    return b.isEmpty() ? falha(sErro) : envia(b);
}

int TDarumaFramework::rStatusImpressora()
{
    // Tells whether our own output is open; no status request is sent to the printer here.
    return m_imp && m_imp->Aberto() ? 1 : 0;
}

void TDarumaFramework::Descarrega()
{
    if (!m_imp)
        return;
    // Taking the printer out of m_imp first leaves the member null even if EndDoc throws, so a
    // second call returns at once. The port goes when imp is destroyed at the end.
    const std::unique_ptr<TPrintGNRDialog> imp = std::move(m_imp);
    try {
        imp->EndDoc();
    } catch (const TErroImpressora& e) {
        falha(e.Texto());
    }
}

// ---- TFrmMsgDaruma -------------------------------------------------------------------------------

TFrmMsgDaruma::TFrmMsgDaruma(TDMPrincipal&, QWidget* parent) : TFrmMsgDaruma(parent) {}

TFrmMsgDaruma::TFrmMsgDaruma(QWidget* parent) : QDialog(parent)
{
    setObjectName(s("FrmMsgDaruma"));
    // CustomizeWindowHint without further hints drops the title bar buttons, so the user gets no
    // close button while the driver works.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint);
    auto* l = new QHBoxLayout(this);
    auto* figura = new QLabel(this);
    figura->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
    l->addWidget(figura);
    PANEL = new QLabel(s("Comunicando..."), this);
    PANEL->setObjectName(s("PANEL"));
    QFont f = PANEL->font();
    f.setBold(true);
    PANEL->setFont(f);
    l->addWidget(PANEL, 1);
    resize(320, 70);
}

void TFrmMsgDaruma::Mostra(const QString& sTexto)
{
    PANEL->setText(sTexto);
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
    show();
    raise();
    // The box must be painted now, because the caller goes on to block on the printer; leaving out
    // user input keeps clicks from starting something else meanwhile.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// ---- TFrmComunicaDaruma --------------------------------------------------------------------------

TFrmComunicaDaruma::TFrmComunicaDaruma()
{
    // The file's existence alone selects network mode, even when it is empty.
    if (Instalacao::Existe(QStringLiteral("DarumaRede.ini"))) {
        bEmRede = true;
        sCaminhoRede = leArquivoComunicaDaruma(QStringLiteral("DarumaRede.ini"));
        Memo1.clear();
    }
}

TFrmComunicaDaruma::~TFrmComunicaDaruma()
{
    // A driver let go without Fecha (an error on the way) still frees the port; a network
    // receipt that was not ended is not written.
    cMensagem.reset();
    m_lib.reset();
}

bool TFrmComunicaDaruma::ComunicacaoOK()
{
    // Without an application object no widget can exist, so the driver then works without the box.
    if (!cMensagem && QApplication::instance())
        cMensagem = std::make_unique<TFrmMsgDaruma>();
    if (bEmRede) {
        if (cMensagem)
            cMensagem->Mostra(s("Imprimindo em Rede..."));
        return true;
    }
    if (cMensagem)
        cMensagem->Mostra(s("Comunicando..."));
    m_lib = std::make_unique<TDarumaFramework>();
    // m_lib is kept when the port does not open, since Erro() reads the reason from it.
    iRetorno = m_lib->eBuscarPortaVelocidade();
    cMensagem.reset();
    return iRetorno == 1;
}

bool TFrmComunicaDaruma::ImprimeTexto(const QString& sTexto)
{
    if (bEmRede) {
        Memo1 << SpoolImpressao::Linhas(sTexto, true);
        return true;
    }
    if (!m_lib)
        return false;
    iRetorno = m_lib->iImprimirTexto(sTexto, 0);
    return iRetorno == 1;
}

bool TFrmComunicaDaruma::ImprimeBMP(const QString& sArquivo)
{
    if (bEmRede)
        Memo1 << QStringLiteral("<img>") + sArquivo + QStringLiteral("</img>");
    if (!m_lib)
        return false;
    iRetorno = m_lib->iEnviarBMP(sArquivo);
    return iRetorno == 1;
}

int TFrmComunicaDaruma::StatusImpressora()
{
    // Gives -1 when there is no framework object, as in network mode, 0 for a closed port and 1
    // for an open one.
    return m_lib ? m_lib->rStatusImpressora() : -1;
}

void TFrmComunicaDaruma::Fecha()
{
    if (m_fechado)
        return;
    // Set before the spool is written and never cleared: one driver object serves one receipt, and
    // a second Fecha does nothing even after a failed write.
    m_fechado = true;
    cMensagem.reset();
    if (bEmRede && !Memo1.join(QString()).trimmed().isEmpty())
        m_arquivo = SpoolImpressao::Grava(SpoolImpressao::Pasta(sCaminhoRede), Memo1);
    if (m_lib)
        m_lib->Descarrega();
}

// ---- the receipt ---------------------------------------------------------------------------------

namespace ImpressoraDaruma {

bool ImprimeRecibo(TDMPrincipal& principal, const QStringList& blocos)
{
    IMensagens& msg = principal.Mensagens();
    const QString sSemComunicacao = s("Não foi possível se comunicar com a impressora DARUMA.");
    TFrmComunicaDaruma daruma;
    if (!daruma.ComunicacaoOK()) {
        msg.Erro(sSemComunicacao + QStringLiteral("\n\n") + daruma.Erro(), s("ERRO"));
        return false;
    }
    QStringList todos = blocos;
    // Some documents end their blocks with the cut themselves: it is not cut twice.
    if (todos.isEmpty() || !todos.constLast().trimmed().endsWith(QLatin1String("<gui></gui>")))
        todos << QString::fromLatin1(kCorte);
    bool bTudo = true;
    for (const QString& sBloco : todos)
        bTudo = daruma.ImprimeTexto(sBloco) && bTudo;
    // Copied before Fecha, because ending the document can replace the framework's error text.
    QString sErro = daruma.Erro();
    try {
        daruma.Fecha();
    } catch (const TErroImpressora& e) {
        msg.Erro(e.Texto(), s("ERRO"));
        return false;
    }
    if (!bTudo) {
        msg.Erro(s("A impressora DARUMA não recebeu todo o documento. Verifique a impressora e imprima novamente.")
                     + QStringLiteral("\n\n") + sErro,
                 s("ERRO"));
        return false;
    }
    return true;
}

} // namespace ImpressoraDaruma
