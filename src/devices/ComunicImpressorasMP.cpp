#include "devices/ComunicImpressorasMP.h"

#include "devices/ComandosTermicas.h"
#include "devices/SpoolImpressao.h"
#include "database/ErroBanco.h"
#include "core/Codificacao.h"
#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "ui/PrintGNRDialog.h"
#include "core/Utf8.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>

namespace {

// The widest raster an 80 mm head prints (dots).
constexpr int kPontosMaxMP2032 = 576;

QByteArray bytesMP2032(std::initializer_list<int> valores)
{
    QByteArray b;
    for (int v : valores)
        b.append(static_cast<char>(v & 0xff));
    return b;
}

// What each symbology accepts, and its GS k code.
struct TSimbologiaMP2032 {
    int iCodigo;
    const char* caracteres; // regular expression of the whole code
    int iMin, iMax;
};

const TSimbologiaMP2032* simbologiaMP2032(int i)
{
    static const TSimbologiaMP2032 tabela[] = {
        {71, "[0-9A-Da-d$+\\-.:/]+", 1, 255},  // 1 CODABAR
        {73, "[\\x20-\\x7e]+", 1, 253},         // 2 CODE128 (code set B)
        {69, "[0-9A-Z \\-.$/+%]+", 1, 255},     // 3 CODE39
        {72, "[\\x00-\\x7f]+", 1, 255},         // 4 CODE93
        {67, "[0-9]+", 12, 13},                 // 5 EAN13
        {68, "[0-9]+", 7, 8},                   // 6 EAN8
        {67, "[0-9]+", 12, 13},                 // 7 ISBN, printed as its EAN-13
        {70, "([0-9]{2})+", 2, 254},            // 8 ITF
        {130, "[0-9]+", 1, 255},                // 9 MSI
        {128, "[\\x00-\\xff]+", 1, 1000},       // 10 PDF417
        {131, "[0-9A-F]+", 1, 255},             // 11 PLESSEY
        {65, "[0-9]+", 11, 12},                 // 12 UPCA
        {66, "[0-9]+", 6, 8},                   // 13 UPCE
    };
    return i >= 1 && i <= 13 ? &tabela[i - 1] : nullptr;
}

void esperaComunicImpressorasMP(int ms)
{
    if (ms <= 0)
        return;
    QEventLoop espera;
    QTimer::singleShot(ms, &espera, &QEventLoop::quit);
    espera.exec();
}

} // namespace

// ---- TMP2032 ---------------------------------------------------------------------------------

TMP2032::TMP2032() = default;
TMP2032::~TMP2032() = default;

QString TMP2032::CaminhoDaPorta(const QString& sPorta)
{
    const QString p = sPorta.trimmed();
    static const QRegularExpression com(QStringLiteral("^COM([1-6])$"), QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = com.match(p); m.hasMatch())
        return QStringLiteral("/dev/ttyS%1").arg(m.captured(1).toInt() - 1);
    if (p.compare(QLatin1String("USB"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("/dev/usb/lp0");
    if (p.compare(QLatin1String("LPT1"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("/dev/lp0");
    if (p.compare(QLatin1String("LPT2"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("/dev/lp1");
    return p;
}

int TMP2032::falha(const QString& sErro)
{
    m_erro = sErro;
    return 0;
}

int TMP2032::envia(const QByteArray& bytes)
{
    return ComandosTermicas::Envia(m_imp, bytes, s("A porta da impressora BEMATECH não está aberta."), m_erro) ? 1 : 0;
}

int TMP2032::ConfiguraModeloImpressora(int iModelo)
{
    static const int modelos[] = {0, 1, 2, 3, 4, 5, 7};
    if (std::find(std::begin(modelos), std::end(modelos), iModelo) == std::end(modelos))
        return falha(s("O modelo de impressora BEMATECH %1 não é conhecido.").arg(iModelo));
    m_modelo = iModelo;
    return 1;
}

int TMP2032::IniciaPorta(const QString& sPorta)
{
    if (m_modelo < 0)
        return falha(s("O modelo da impressora BEMATECH não foi definido."));
    FechaPorta();
    m_imp = ComandosTermicas::Abre(CaminhoDaPorta(sPorta), m_erro);
    return m_imp ? 1 : 0;
}

int TMP2032::AjustaLarguraPapel(int iMilimetros)
{
    if (iMilimetros < 40 || iMilimetros > 120)
        return falha(s("A largura de bobina %1 mm não é aceita pela impressora BEMATECH.").arg(iMilimetros));
    // The printable width in dots (8 per millimetre, 2 mm of margin each side).
    const int iPontos = std::min(kPontosMaxMP2032 * 2, (iMilimetros - 4) * 8);
    return envia(bytesMP2032({0x1d, 0x57, iPontos & 0xff, iPontos >> 8}));
}

int TMP2032::BematechTX(const QString& sTexto)
{
    return envia(Codificacao::ParaWindows1252(sTexto));
}

int TMP2032::AcionaGuilhotina(int iModo)
{
    return envia(bytesMP2032({0x1d, 0x56, iModo == 1 ? 0 : 1}));
}

int TMP2032::FechaPorta()
{
    if (!m_imp)
        return 1;
    const std::unique_ptr<TPrintGNRDialog> imp = std::move(m_imp);
    try {
        imp->EndDoc();
    } catch (const TErroImpressora& e) {
        return falha(e.Texto());
    }
    return 1;
}

int TMP2032::ConfiguraCodigoBarras(int iAltura, int iLargura, int iPosicao, int iFonte, int iMargem)
{
    if (iAltura < 1 || iAltura > 255 || iLargura < 0 || iLargura > 2 || iPosicao < 0 || iPosicao > 3 || iMargem < 0
        || iMargem > 575)
        return falha(s("As medidas do código de barras não são aceitas pela impressora BEMATECH."));
    m_altura = iAltura;
    m_largura = iLargura;
    m_posicao = iPosicao;
    m_fonte = iFonte != 0 ? 1 : 0;
    m_margem = iMargem;
    return 1;
}

int TMP2032::ImprimeCodigoBarras(int iSimbologia, const QString& sCodigo, int p1, int p2, int p3, int p4)
{
    const TSimbologiaMP2032* simb = simbologiaMP2032(iSimbologia);
    if (!simb)
        return falha(s("O modelo de código de barras %1 não é conhecido.").arg(iSimbologia));
    QString sDados = sCodigo;
    if (iSimbologia == 7)
        sDados.remove(QLatin1Char('-'));
    const QByteArray dados = Codificacao::ParaWindows1252(sDados);
    const QRegularExpression aceitos(QStringLiteral("^(?:%1)$").arg(QString::fromLatin1(simb->caracteres)));
    if (dados.size() < simb->iMin || dados.size() > simb->iMax || !aceitos.match(QString::fromLatin1(dados)).hasMatch())
        return falha(s("O código \"%1\" não pode ser impresso nesse modelo de código de barras.").arg(sCodigo));
    QByteArray b = bytesMP2032({0x1d, 0x68, m_altura, 0x1d, 0x77, m_largura + 2, 0x1d, 0x48, m_posicao, 0x1d, 0x66,
                                m_fonte, 0x1d, 0x4c, m_margem & 0xff, m_margem >> 8});
    if (iSimbologia == 10) {
        b += bytesMP2032({0x1d, 0x6b, simb->iCodigo, p1, p2, p3, p4, static_cast<int>(dados.size() & 0xff),
                          static_cast<int>(dados.size() >> 8)});
        b += dados;
    } else {
        const QByteArray corpo = iSimbologia == 2 ? QByteArrayLiteral("{B") + dados : dados;
        b += bytesMP2032({0x1d, 0x6b, simb->iCodigo, static_cast<int>(corpo.size())});
        b += corpo;
    }
    b += bytesMP2032({0x1d, 0x4c, 0, 0, 0x0a}); // margin back, end of the line
    return envia(b);
}

int TMP2032::ImprimeBmpEspecial(const QString& sArquivo, int, int, int)
{
    QString sErro;
    const QByteArray b = ComandosTermicas::Imagem(sArquivo, kPontosMaxMP2032, sErro);
    return b.isEmpty() ? falha(sErro) : envia(b);
}

// ---- TFrmComunicImpressorasMP ------------------------------------------------------------------

TFrmComunicImpressorasMP::TFrmComunicImpressorasMP() = default;

TFrmComunicImpressorasMP::~TFrmComunicImpressorasMP()
{
    // A port left open by a test or a failed receipt is let go with the driver.
    m_lib.FechaPorta();
}

void TFrmComunicImpressorasMP::DefineConfiguracao(const TCfgImpMp& cfg)
{
    sPorta = cfg.sPorta;
    iModelImp = cfg.iModelo;
    iMilimetrosPapel = cfg.iMilimetros;
    iAlturaBarras = cfg.iAltura;
    iLrgBarras = cfg.iLargura;
    iPosCaracteresBarras = cfg.iPosicao;
    iFonte = cfg.iFonte;
    iMargem = cfg.iMargem;
    iModeloBarra = cfg.sModeloBarra.trimmed().toInt();
    iPulaLinhas = cfg.iPulaLinhas;
}

QString TFrmComunicImpressorasMP::Erro() const { return m_lib.Erro(); }

bool TFrmComunicImpressorasMP::ok(int iResultado)
{
    iRetorno = iResultado;
    return iResultado == 1;
}

bool TFrmComunicImpressorasMP::DefineModelo(int iModelo) { return ok(m_lib.ConfiguraModeloImpressora(iModelo)); }

bool TFrmComunicImpressorasMP::IniciaPortaImp()
{
    if (EmRede())
        return true;
    return ok(m_lib.IniciaPorta(sPorta));
}

bool TFrmComunicImpressorasMP::AjustaMMdoPapel(int iMilimetros)
{
    // A configuration without a width prints on the usual 76 mm roll.
    return ok(m_lib.AjustaLarguraPapel(iMilimetros > 0 ? iMilimetros : 76));
}

bool TFrmComunicImpressorasMP::AbreComunicacao()
{
    if (EmRede())
        return true;
    return DefineModelo(iModelImp) && IniciaPortaImp() && AjustaMMdoPapel(iMilimetrosPapel);
}

void TFrmComunicImpressorasMP::ImprimeReco(const QString& sTexto)
{
    if (!EmRede()) {
        ok(m_lib.BematechTX(sTexto));
        return;
    }
    if (bInicia) {
        Memo1.clear();
        bInicia = false;
    }
    Memo1 << SpoolImpressao::Linhas(sTexto, false);
    iRetorno = 1;
}

void TFrmComunicImpressorasMP::Guilhotina(int iLinhas)
{
    if (EmRede()) {
        bInicia = true;
        m_arquivo = SpoolImpressao::Grava(SpoolImpressao::Pasta(sPorta), Memo1);
        iRetorno = 1;
        return;
    }
    // Every receipt is fed past the head, cut and its port closed, even when no lines were set.
    const bool bTexto = ok(m_lib.BematechTX(QString(std::max(iLinhas, 0) + 1, QLatin1Char('\n'))));
    const bool bCorte = bTexto && ok(m_lib.AcionaGuilhotina(1));
    const int iFecha = m_lib.FechaPorta();
    if (bCorte)
        ok(iFecha);
}

bool TFrmComunicImpressorasMP::barras(const QString& sCodigo)
{
    if (!simbologiaMP2032(iModeloBarra)) {
        iRetorno = 0;
        return false;
    }
    return ok(m_lib.ConfiguraCodigoBarras(iAlturaBarras, iLrgBarras, iPosCaracteresBarras, iFonte, iMargem))
           && ok(m_lib.ImprimeCodigoBarras(iModeloBarra, sCodigo));
}

bool TFrmComunicImpressorasMP::ImprimeBarrasReco(const QString& sCodigo)
{
    if (EmRede())
        return false;
    return barras(sCodigo);
}

bool TFrmComunicImpressorasMP::ImprimeCode128Reco(const QString& sCodigo)
{
    if (EmRede())
        return false;
    return ok(m_lib.ConfiguraCodigoBarras(162, 0, 0, 1, 0)) && ok(m_lib.ImprimeCodigoBarras(2, sCodigo));
}

void TFrmComunicImpressorasMP::ImprimirBitmap(const QString& sArquivo)
{
    if (!EmRede()) {
        ok(m_lib.ImprimeBmpEspecial(sArquivo, 50, 50, 0));
        return;
    }
    // A picture that opens the receipt starts its document, as a first text block would.
    if (bInicia) {
        Memo1.clear();
        bInicia = false;
    }
    QString sCaminho = sArquivo;
    if (Instalacao::Existe(QStringLiteral("CaminhoQrCode.ini"))) {
        QFile f(Instalacao::Arquivo(QStringLiteral("CaminhoQrCode.ini")));
        if (f.open(QIODevice::ReadOnly))
            sCaminho = QString::fromLatin1(f.readAll()).trimmed() + QLatin1Char('\\') + QFileInfo(sArquivo).fileName();
    }
    Memo1 << QStringLiteral("<img>") + sCaminho + QStringLiteral("</img>");
}

bool TFrmComunicImpressorasMP::ImprimeBarras(const QString& sCodigo)
{
    if (EmRede())
        return false;
    if (DefineModelo(iModelImp) && IniciaPortaImp() && AjustaMMdoPapel(iMilimetrosPapel) && barras(sCodigo)) {
        Guilhotina(iPulaLinhas);
        return iRetorno == 1;
    }
    m_lib.FechaPorta();
    return false;
}

bool TFrmComunicImpressorasMP::TesteComunica(IMensagens& msg)
{
    if (EmRede()) {
        msg.Aviso(s("Faça o teste no gerenciador de impressões."), kAviso);
        return false;
    }
    return DefineModelo(iModelImp) && IniciaPortaImp();
}

bool TFrmComunicImpressorasMP::TesteImpressao(IMensagens& msg)
{
    if (EmRede()) {
        msg.Aviso(s("Faça o teste no gerenciador de impressões."), kAviso);
        return false;
    }
    sImpressao = QStringLiteral("TESTE DE IMPRESSAO\n") + QString(25, QLatin1Char('-')) + QLatin1Char('\n')
                 + QStringLiteral("QUELLOX - OFICINAS E AUTOPECAS\n") + QStringLiteral("IMPRESSORA NAO FISCAL BEMATECH MP\n")
                 + QStringLiteral("COMUNICACAO E IMPRESSAO OK\n");
    bool bOk = false;
    if (DefineModelo(iModelImp) && IniciaPortaImp() && AjustaMMdoPapel(iMilimetrosPapel) && ok(m_lib.BematechTX(sImpressao))) {
        Guilhotina(iPulaLinhas);
        bOk = iRetorno == 1;
    }
    m_lib.FechaPorta();
    return bOk;
}

// ---- the receipt ---------------------------------------------------------------------------------

namespace ImpressoraBematech {

bool ImprimeRecibo(TDMPrincipal& principal, int iCfg, const QStringList& blocos, const QString& sBarras)
{
    IMensagens& msg = principal.Mensagens();
    std::optional<TCfgImpMp> cfg;
    try {
        if (iCfg > 0)
            cfg = ConfigsBematech::Le(principal, iCfg);
    } catch (const TErroBanco&) {
        msg.Erro(s("Não foi possível ler a configuração da impressora BEMATECH. O documento não foi impresso; "
                   "tente imprimi-lo novamente."),
                 s("ERRO"));
        return false;
    }
    if (!cfg) {
        msg.Aviso(s("A configuração de impressora: BEMATECH - selecionada na janela: CONFIGURAÇÕES - não foi "
                    "encontrada. Selecione a configuração BEMATECH desse computador/caixa novamente."),
                  kAviso);
        return false;
    }
    const QString sFalha = QString::fromUtf8(kFalha);
    auto mp = std::make_unique<TFrmComunicImpressorasMP>();
    mp->DefineConfiguracao(*cfg);
    if (!mp->AbreComunicacao()) {
        mp.reset();
        esperaComunicImpressorasMP(EsperaNovaTentativa);
        mp = std::make_unique<TFrmComunicImpressorasMP>();
        mp->DefineConfiguracao(*cfg);
        if (!mp->AbreComunicacao()) {
            msg.Erro(sFalha + QStringLiteral("\n\n") + mp->Erro(), s("ERRO"));
            return false;
        }
    }
    try {
        for (const QString& sBloco : blocos) {
            mp->ImprimeReco(sBloco);
            if (mp->iRetorno != 1)
                break;
        }
        // The barcode is an extra of the receipt: one the printer refuses (a symbology that
        // does not take the code, "NENHUM") leaves the text printed and the cut to come.
        if (mp->iRetorno == 1 && !sBarras.isEmpty() && !mp->ImprimeBarrasReco(sBarras))
            mp->iRetorno = 1;
        if (mp->iRetorno == 1)
            mp->Guilhotina(mp->iPulaLinhas);
    } catch (const TErroImpressora& e) {
        msg.Erro(sFalha + QStringLiteral("\n\n") + e.Texto(), s("ERRO"));
        return false;
    }
    // A printer that stopped answering part-way has not printed the receipt.
    if (mp->iRetorno != 1) {
        msg.Erro(sFalha + QStringLiteral("\n\n") + mp->Erro(), s("ERRO"));
        return false;
    }
    return true;
}

} // namespace ImpressoraBematech
