#include "fiscal/sat/ExtratoSAT.h"

#include "fiscal/sat/ConfigSAT.h"
#include "fiscal/sat/EmailSAT.h"
#include "fiscal/sat/ExtratoTintaSAT.h"
#include "fiscal/sat/XmlSAT.h"

#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/SituacaoSat.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"
#include "dfe/core/QrCode.h"
#include "reports/CodigoBarras.h"
#include "reports/Relatorio.h"
#include "ui/Email.h"
#include "ui/EscPos.h"
#include "devices/ComunicImpressorasMP.h"
#include "devices/ComunicaDaruma.h"
#include "devices/ConfigsBematech.h"
#include "platform/Plataforma.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QSaveFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QThread>

#include <memory>
#include <optional>

namespace ExtratoSAT {
namespace {

constexpr int kColunasExtrato = 48;

QString separador() { return Texto::AddCarater(s("-"), kColunasExtrato); }

// The label trimmed, then the value ending at column 48.
QString rotuloValor(const QString& sRotulo, const QString& sValor)
{
    const int largura = kColunasExtrato - int(sValor.size());
    return Texto::AlinhaEsquerda(sRotulo.trimmed(), qMax(0, largura)) + sValor;
}

// Lines of at most 48 columns joined by line feeds.
QString quebra(const QString& sTexto)
{
    QString t = sTexto;
    return Texto::QuebraTexto(t.remove(QLatin1Char('\r')), kColunasExtrato).join(QLatin1Char('\n'));
}

bool mostrado(const QString& sValor)
{
    const QString v = TrataValor(sValor).trimmed();
    return !v.isEmpty() && v != QLatin1String("0,00");
}

QString dinheiroExtrato(double v) { return Texto::FormatFloat(s("#,##0.00"), v); }

QString centrada(const QString& sTexto) { return Texto::Centraliza(s(" "), sTexto, kColunasExtrato); }

// Where an extract's lines go. The content and its order are one; each thermal model has its own
// centring, line ends, bars, QR code and end (the 80-mm roll's ESC/POS writer, a Bematech MP
// through its driver, a Daruma through its framework's markup).
class TSaidaExtrato {
public:
    virtual ~TSaidaExtrato() = default;
    // A centred line: the roll's "<center>" (in force for the lines after it), blanks elsewhere.
    virtual void Centro(const QString& sTexto) = 0;
    // A line as it stands. bFimDaruma: a line the Daruma ends itself; its other lines are 48
    // columns that the printer wraps.
    virtual void Linha(const QString& sTexto, bool bFimDaruma = false) = 0;
    // A wrapped text (the address, the key): centred on the roll by the justification in force,
    // left-aligned elsewhere; bMarca sets the roll's centring again first.
    virtual void Quebrado(const QString& sTexto, bool bMarca = false) = 0;
    // A grouped key under its bars: one small line on the roll, wrapped elsewhere.
    virtual void ChaveAgrupada(const QString& sGrupos) = 0;
    // The blank line after the items (none on the Daruma).
    virtual void Vazia() = 0;
    // The key's Code 128 set C; bDesenho: the Bematech prints it as the drawn picture.
    virtual void Barras(const QString& sChave, bool bDesenho = false) = 0;
    // The QR code; the Bematech prints it as the picture of that name.
    virtual void QR(const QString& sTexto, const QString& sImagem) = 0;
    // The paper fed and cut, the printer let go; false (told) when it could not print.
    virtual bool Fim() = 0;
};

class TSaidaEscPos final : public TSaidaExtrato {
public:
    explicit TSaidaEscPos(TFrmEscPos& e) : m_e(e) {}
    void Centro(const QString& t) override { m_e.AdicionaLinha(s("<center>") + t); }
    void Linha(const QString& t, bool) override { m_e.AdicionaLinha(t); }
    void Quebrado(const QString& t, bool bMarca) override { m_e.AdicionaLinha((bMarca ? s("<center>") : QString()) + t); }
    void ChaveAgrupada(const QString& g) override { m_e.AdicionaLinha(s("<small>") + g + s("<normal>")); }
    void Vazia() override { m_e.AdicionaLinha(QString()); }
    void Barras(const QString& sChave, bool) override { m_e.AdicionaBarras128c(sChave); }
    void QR(const QString& sTexto, const QString&) override
    {
        try {
            m_e.AdicionaQRCode(sTexto);
        } catch (const TErroEscPos&) {
            // A QR the writer refuses leaves the extract without it.
        }
    }
    // The writer is sent by its caller (imprime) in one write.
    bool Fim() override
    {
        for (int i = 0; i < 6; ++i)
            m_e.AdicionaLinha(QString());
        m_e.AdicionaLinha(s("<cut>"));
        return true;
    }

private:
    TFrmEscPos& m_e;
};

bool imprime(TDMPrincipal& principal, TFrmEscPos& e)
{
    try {
        e.Imprimir();
    } catch (const std::exception& ex) {
        principal.Mensagens().Aviso(s("Não foi possível imprimir o extrato do SAT CF-e: ") + QString::fromLocal8Bit(ex.what()), kAviso);
        return false;
    }
    return true;
}

// This computer's scratch pictures: stations share the program's folder.
QString imagemDoExtrato(const QString& sNome)
{
    QString pc = Plataforma::NomeDoComputador();
    pc.remove(QRegularExpression(s("[^A-Za-z0-9_-]")));
    const QString pasta = Instalacao::Arquivo(s("Temp/SAT_") + (pc.isEmpty() ? s("PC") : pc));
    QDir().mkpath(pasta);
    const QString arquivo = QDir(pasta).filePath(sNome);
    QFile::remove(arquivo);
    return arquivo;
}

class TSaidaBematech final : public TSaidaExtrato {
public:
    explicit TSaidaBematech(std::unique_ptr<TFrmComunicImpressorasMP> mp) : m_mp(std::move(mp)) {}
    void Centro(const QString& t) override { m_mp->ImprimeReco(centrada(t) + QLatin1Char('\n')); }
    void Linha(const QString& t, bool) override { m_mp->ImprimeReco(t + QLatin1Char('\n')); }
    void Quebrado(const QString& t, bool) override { m_mp->ImprimeReco(t + QLatin1Char('\n')); }
    void ChaveAgrupada(const QString& g) override { m_mp->ImprimeReco(quebra(g) + QLatin1Char('\n')); }
    void Vazia() override { m_mp->ImprimeReco(s("\n")); }
    void Barras(const QString& sChave, bool bDesenho) override
    {
        if (!bDesenho) {
            m_mp->ImprimeCode128Reco(sChave);
            return;
        }
        // Module 2 pixels, 50 high, a quiet zone of ten modules on each side.
        int modulos = 0;
        const QList<QPair<double, double>> barras = CodigoBarras::Code128(sChave, modulos);
        if (barras.isEmpty())
            return;
        constexpr int kModulo = 2, kAltura = 50, kMargem = 10;
        QImage img((modulos + 2 * kMargem) * kModulo, kAltura, QImage::Format_Mono);
        img.fill(1);
        QPainter pintor(&img);
        pintor.setPen(Qt::NoPen);
        pintor.setBrush(Qt::color1);
        for (const auto& [ini, largura] : barras)
            pintor.fillRect(QRectF((ini + kMargem) * kModulo, 0, largura * kModulo, kAltura), Qt::black);
        pintor.end();
        const QString arquivo = imagemDoExtrato(s("CFe128.BMP"));
        if (img.save(arquivo, "BMP"))
            m_mp->ImprimirBitmap(arquivo);
    }
    void QR(const QString& sTexto, const QString& sImagem) override
    {
        const QString arquivo = imagemDoExtrato(sImagem);
        if (QrCode::Imagem(sTexto, 4, 20, QrCode::TNivel::L).save(arquivo, "BMP"))
            m_mp->ImprimirBitmap(arquivo);
    }
    bool Fim() override
    {
        m_mp->Guilhotina(m_mp->iPulaLinhas);
        return true;
    }

private:
    std::unique_ptr<TFrmComunicImpressorasMP> m_mp;
};

class TSaidaDaruma final : public TSaidaExtrato {
public:
    explicit TSaidaDaruma(std::unique_ptr<TFrmComunicaDaruma> d) : m_d(std::move(d)) {}
    void Centro(const QString& t) override { m_d->ImprimeTexto(centrada(t).left(kColunasExtrato)); }
    void Linha(const QString& t, bool bFimDaruma) override
    {
        if (bFimDaruma)
            m_d->ImprimeTexto(t.endsWith(QLatin1Char('\n')) ? t : t + QLatin1Char('\n'));
        else
            m_d->ImprimeTexto(colunas(t));
    }
    void Quebrado(const QString& t, bool) override { m_d->ImprimeTexto(colunas(t)); }
    void ChaveAgrupada(const QString& g) override { m_d->ImprimeTexto(colunas(quebra(g))); }
    void Vazia() override {}
    // The mark closed, as the framework reads it.
    void Barras(const QString& sChave, bool) override { m_d->ImprimeTexto(s("<code128>") + sChave + s("</code128>")); }
    void QR(const QString& sTexto, const QString&) override
    {
        m_d->ImprimeTexto(s("<ce><qrcode>") + sTexto + s("<lmodulo>5</lmodulo></qrcode></ce>"));
    }
    bool Fim() override
    {
        m_d->ImprimeTexto(QString::fromLatin1(ImpressoraDaruma::kCorte));
        m_d->Fecha();
        return true;
    }

private:
    // Each piece of the text filled to 48 columns, which the printer wraps by itself.
    static QString colunas(const QString& t)
    {
        QString r;
        for (const QString& l : t.split(QLatin1Char('\n')))
            r += Texto::AlinhaEsquerda(l, kColunasExtrato);
        return r;
    }
    std::unique_ptr<TFrmComunicaDaruma> m_d;
};

// This computer's Bematech set-up for "SAT" (none bound: the first by name), opened in two
// tries; null after its notice.
std::unique_ptr<TSaidaExtrato> abreBematech(TDMPrincipal& principal)
{
    IMensagens& msg = principal.Mensagens();
    const QString sNome = Sql::Primeiro(principal.DBAUTO(),
                                        s("SELECT CFG.CM_NOME_CFG FROM TAB_CTR_IMP_MP CTR "
                                          "JOIN TAB_PC_IMP_MP PC ON PC.CM_COD_PC_IMP_MP = CTR.CM_COD_PC_IMP_MP "
                                          "JOIN TAB_IMP_MP IMP ON IMP.CM_COD_IMP_MP = CTR.CM_COD_IMP_MP "
                                          "JOIN TAB_CFG_IMP_MP CFG ON CFG.CM_COD_CFG_IMP_MP = CTR.CM_COD_CFG_IMP_MP "
                                          "WHERE PC.CM_NOME_PC = ? AND IMP.CM_DES_CRI = 'SAT'"),
                                        {principal.NomePCImpCaixa()})
                              .toString()
                              .trimmed();
    const QList<TCfgImpMp> lista = ConfigsBematech::Lista(principal);
    std::optional<TCfgImpMp> cfg;
    for (const TCfgImpMp& c : lista)
        if (c.sNome.trimmed() == sNome)
            cfg = c;
    if (!cfg && !lista.isEmpty())
        cfg = lista.first();
    if (!cfg) {
        msg.Aviso(s("A configuração de impressora Bematech informada não foi encontrada. Selecione a configuração desse "
                    "computador novamente."),
                  kAviso);
        return nullptr;
    }
    auto mp = std::make_unique<TFrmComunicImpressorasMP>();
    mp->DefineConfiguracao(*cfg);
    if (!mp->AbreComunicacao()) {
        mp = std::make_unique<TFrmComunicImpressorasMP>();
        QThread::msleep(ImpressoraBematech::EsperaNovaTentativa);
        mp->DefineConfiguracao(*cfg);
        if (!mp->AbreComunicacao()) {
            msg.Aviso(s("FALHA ao imprimir, verifique as configurações/comunicação e tente novamente."), kAviso);
            return nullptr;
        }
    }
    return std::make_unique<TSaidaBematech>(std::move(mp));
}

std::unique_ptr<TSaidaExtrato> abreDaruma(TDMPrincipal& principal)
{
    try {
        auto d = std::make_unique<TFrmComunicaDaruma>();
        if (d->ComunicacaoOK())
            return std::make_unique<TSaidaDaruma>(std::move(d));
    } catch (const std::exception&) {
        // told below, as a printer that does not answer
    }
    principal.Mensagens().Aviso(s("Não foi possível se comunicar com a impressora DARUMA."), kAviso);
    return nullptr;
}

// The issuer, "Extrato" and its number and "CUPOM FISCAL ELETRONICO - SAT", as both extracts open.
void cabecalho(TSaidaExtrato& e, const QString& x)
{
    const auto v = [&x](const char* caminho) { return DevolveValorNode(QString::fromLatin1(caminho), x); };
    e.Centro(v("emit|xFant").left(47));
    e.Centro(v("emit|xNome").left(47));
    e.Quebrado(quebra(v("emit|enderEmit|xLgr") + s(", ") + v("emit|enderEmit|nro") + s("- ") + v("emit|enderEmit|xBairro") + s("- ")
                      + v("emit|enderEmit|xMun"))
               + QLatin1Char('\n'));
    e.Centro(s("CNPJ: ") + Texto::ColocaMascaraCPFCNPJ(v("emit|CNPJ")) + s(" IE ") + v("emit|IE"));
    if (!v("emit|IM").trimmed().isEmpty())
        e.Centro(v("emit|IM").left(48));
    e.Linha(separador());
    e.Centro((s("Extrato ") + v("ide|nCFe")).left(47));
    e.Centro(s("CUPOM FISCAL ELETRONICO - SAT"));
}

void montaVenda(TSaidaExtrato& e, const QString& x, const QString& sCpfCnpj, const QString& sChave44);
void montaCanc(TSaidaExtrato& e, const QString& x, const QString& canc, const QString& sCpfCnpj, const QString& sChave44);

// The printer of a thermal model, null (told) when it cannot be opened; nothing for "BOB80",
// whose writer the caller makes.
std::unique_ptr<TSaidaExtrato> abreTermica(TDMPrincipal& principal, const QString& sModelo)
{
    if (sModelo == QLatin1String("BEMATECH"))
        return abreBematech(principal);
    if (sModelo == QLatin1String("DARUMA"))
        return abreDaruma(principal);
    return nullptr;
}

} // namespace
} // namespace ExtratoSAT

namespace {

QString textoXmlSAT(const QString& v)
{
    return v.trimmed().toHtmlEscaped();
}

// The issuer's name and address the extract opens with, from the company register, for a CF-e
// whose emit group came back without them (a SAT that fills only the CNPJ and IE it was given):
// only the text to print is completed, never the stored CF-e.
QString comEmitente(TDMPrincipal& principal, const QString& xml)
{
    const int a = xml.indexOf(s("<emit>"));
    if (a < 0)
        return xml;
    const int f = xml.indexOf(s("</emit>"), a);
    const QString grupo = xml.mid(a, f < 0 ? -1 : f - a);
    const bool temNome = grupo.contains(s("<xNome>")), temEndereco = grupo.contains(s("<enderEmit>"));
    if (temNome && temEndereco)
        return xml;
    const QVariantMap e = Sql::PrimeiraLinha(principal.DBAUTO(),
                                             s("SELECT FIRST 1 CM_RAZ_SOC, CM_FAN_TAS, CM_END, CM_NUM_END, CM_BAI, CM_CID "
                                               "FROM TAB_CAD_AUT ORDER BY CM_COD_AUT"));
    QString extra;
    if (!temNome) {
        extra += s("<xNome>") + textoXmlSAT(e.value(s("CM_RAZ_SOC")).toString()) + s("</xNome>");
        if (!grupo.contains(s("<xFant>")))
            extra += s("<xFant>") + textoXmlSAT(e.value(s("CM_FAN_TAS")).toString()) + s("</xFant>");
    }
    if (!temEndereco)
        extra += s("<enderEmit><xLgr>") + textoXmlSAT(e.value(s("CM_END")).toString()) + s("</xLgr><nro>")
                 + textoXmlSAT(e.value(s("CM_NUM_END")).toString()) + s("</nro><xBairro>")
                 + textoXmlSAT(e.value(s("CM_BAI")).toString()) + s("</xBairro><xMun>")
                 + textoXmlSAT(e.value(s("CM_CID")).toString()) + s("</xMun></enderEmit>");
    QString r = xml;
    r.insert(a + int(s("<emit>").size()), extra);
    return r;
}

} // namespace

ExtratoSAT::TCfeImpresso ExtratoSAT::LeCfe(TDMPrincipal& principal, int iCodSAT)
{
    const QVariantMap c = Sql::PrimeiraLinha(
        principal.DBAUTO(), s("SELECT CM_XML_SAT, CM_XML_CANCELA, CM_CPF_CNPJ, CM_CHA_VE FROM TAB_SAT_CFE WHERE CM_COD_SAT_CFE = ?"),
        {iCodSAT});
    return {comEmitente(principal, c.value(s("CM_XML_SAT")).toString()), c.value(s("CM_XML_CANCELA")).toString(),
            c.value(s("CM_CPF_CNPJ")).toString(), c.value(s("CM_CHA_VE")).toString().mid(3, 50).trimmed()};
}

QString ExtratoSAT::ChaveCancelamento(const QString& sXmlCanc)
{
    // The cancellation CF-e's own key (its Id), which its QR signature covers; chCanc names the
    // cancelled CF-e, whose key the upper section already prints. chCanc only when there is no Id.
    for (const QString& marca : {s("Id=\""), s("chCanc=\"")}) {
        const int a = sXmlCanc.indexOf(marca);
        if (a < 0)
            continue;
        const int ini = a + int(marca.size());
        const int f = sXmlCanc.indexOf(QLatin1Char('"'), ini);
        return sXmlCanc.mid(ini, f < 0 ? -1 : f - ini).mid(3, 50);
    }
    return {};
}

QString ExtratoSAT::GeraQRCodeCanc(const QString& sChave, const QString& sXmlCanc, const QString& sCpfCnpj)
{
    return GeraQRCode(sXmlCanc, sChave, sCpfCnpj);
}

void ExtratoSAT::MontaEscPos80Canc(TFrmEscPos& e, const QString& x, const QString& canc, const QString& sCpfCnpj,
                                   const QString& sChave44)
{
    TSaidaEscPos saida(e);
    montaCanc(saida, x, canc, sCpfCnpj, sChave44);
    saida.Fim();
}

namespace ExtratoSAT {
namespace {

void montaCanc(TSaidaExtrato& e, const QString& x, const QString& canc, const QString& sCpfCnpj, const QString& sChave44)
{
    const auto v = [](const QString& xml, const char* caminho) { return DevolveValorNode(QString::fromLatin1(caminho), xml); };
    cabecalho(e, x);
    e.Centro(s("CANCELAMENTO"));
    e.Linha(separador());
    e.Centro(s("DADOS DO CUPOM FISCAL ELETRONICO CANCELADO"));
    if (!sCpfCnpj.trimmed().isEmpty()) {
        e.Linha(s("CPF/CNPJ do Consumidor: ") + sCpfCnpj, true);
        e.Linha(separador());
    }
    e.Linha(s("TOTAL R$ ") + TrataValor(v(x, "total|vCFe")));
    e.Centro((s("SAT No ") + v(x, "ide|nserieSAT")).left(47));
    e.Centro(XmlSAT::DataHoraExtrato(v(x, "ide|dEmi"), v(x, "ide|hEmi")));
    e.ChaveAgrupada(FormatChave(sChave44));
    e.Barras(sChave44, true);
    e.QR(GeraQRCode(x, sChave44, sCpfCnpj), s("QRCODE.BMP"));
    e.Linha(separador());
    const QString chaveCanc = ChaveCancelamento(canc);
    e.Linha(centrada(s("DADOS DO CUPOM FISCAL ELETRONICO DE")));
    e.Linha(centrada(s("CANCELAMENTO")));
    e.Linha(centrada((s("SAT No ") + v(canc, "ide|nserieSAT")).left(47)));
    e.Linha(centrada(XmlSAT::DataHoraExtrato(v(canc, "ide|dEmi"), v(canc, "ide|hEmi"))));
    e.ChaveAgrupada(FormatChave(chaveCanc));
    e.Barras(chaveCanc);
    e.QR(GeraQRCodeCanc(chaveCanc, canc, sCpfCnpj), s("QRCODE_CANC.BMP"));
}

} // namespace
} // namespace ExtratoSAT

bool ExtratoSAT::ImpCancCFE(TDMPrincipal& principal, int iCodSAT, const QString& sModelo, bool bPDF, const QString& sCaminhoPDF,
                            QWidget* pai)
{
    if (sModelo == QLatin1String("TINTA"))
        return ExtratoTintaSAT::ImpCancTinta(principal, iCodSAT, bPDF, sCaminhoPDF, pai);
    if (sModelo != QLatin1String("BOB80") && sModelo != QLatin1String("BEMATECH") && sModelo != QLatin1String("DARUMA"))
        return false;
    // The XMLs are checked before any printer is opened.
    const TCfeImpresso c = LeCfe(principal, iCodSAT);
    if (c.xml.trimmed().isEmpty()) {
        principal.Mensagens().Aviso(s("Sem o XML do da CF-e."), kAviso);
        return false;
    }
    if (c.canc.trimmed().isEmpty()) {
        principal.Mensagens().Aviso(s("Sem o XML do cancelamento da CF-e."), kAviso);
        return false;
    }
    if (sModelo != QLatin1String("BOB80")) {
        const std::unique_ptr<TSaidaExtrato> saida = abreTermica(principal, sModelo);
        if (!saida)
            return false;
        montaCanc(*saida, c.xml, c.canc, c.cpf, c.chave);
        return saida->Fim();
    }
    TFrmEscPos e;
    e.sCaminhoImpressora = TConfigSAT::Le(principal).sCaminhoBobina;
    MontaEscPos80Canc(e, c.xml, c.canc, c.cpf, c.chave);
    return imprime(principal, e);
}

QString ExtratoSAT::DevolveValorNode(const QString& sCaminho, const QString& sXml)
{
    QStringList partes = sCaminho.split(QLatin1Char('|'));
    const QString ultimo = partes.takeLast();
    QString x = sXml;
    for (const QString& p : partes) {
        const int a = x.indexOf(QLatin1Char('<') + p);
        if (a < 0)
            return {};
        x = x.mid(a);
        const int f = x.indexOf(QLatin1String("</") + p + QLatin1Char('>'));
        if (f >= 0)
            x = x.left(f + 1);
    }
    // The text as printed: the XML's escapes undone ("JOSÉ &amp; FILHOS" is JOSÉ & FILHOS).
    QString v = XmlSAT::DevolveValorNode(ultimo, x);
    if (v.contains(QLatin1Char('&'))) {
        v.replace(s("&lt;"), s("<"));
        v.replace(s("&gt;"), s(">"));
        v.replace(s("&quot;"), s("\""));
        v.replace(s("&apos;"), s("'"));
        v.replace(s("&#39;"), s("'"));
        v.replace(s("&amp;"), s("&"));
    }
    return v;
}

QString ExtratoSAT::GeraQRCode(const QString& sXml, const QString& sChave44, const QString& sCpfCnpj)
{
    return sChave44 + QLatin1Char('|') + DevolveValorNode(s("ide|dEmi"), sXml) + DevolveValorNode(s("ide|hEmi"), sXml)
           + QLatin1Char('|') + DevolveValorNode(s("total|vCFe"), sXml) + QLatin1Char('|') + sCpfCnpj.trimmed()
           + QLatin1Char('|') + DevolveValorNode(s("ide|assinaturaQRCODE"), sXml);
}

QString ExtratoSAT::FormatChave(const QString& sChave)
{
    QStringList g;
    for (int i = 0; i < 44 && i < sChave.size(); i += 4)
        g << sChave.mid(i, 4);
    return g.join(QLatin1Char(' '));
}

QString ExtratoSAT::FormaDePagto(const QString& sCod)
{
    static const QHash<QString, QString> t = {
        {s("01"), s("Dinheiro")},       {s("02"), s("Cheque")},
        {s("03"), s("Cartao Credito")}, {s("04"), s("Cartao Debito")},
        {s("05"), s("Cartao Refeicao/Alimentacao")}, {s("06"), s("Vale Refeicao/Alimentacao")},
        {s("07"), s("Outros")},
    };
    return t.value(sCod.trimmed());
}

QString ExtratoSAT::TrataValor(const QString& sValor)
{
    QString t = sValor;
    return t.remove(QLatin1Char(',')).replace(QLatin1Char('.'), QLatin1Char(','));
}

void ExtratoSAT::MontaEscPos80(TFrmEscPos& e, const QString& x, const QString& sCpfCnpj, const QString& sChave44)
{
    TSaidaEscPos saida(e);
    montaVenda(saida, x, sCpfCnpj, sChave44);
    saida.Fim();
}

namespace ExtratoSAT {
namespace {

void montaVenda(TSaidaExtrato& e, const QString& x, const QString& sCpfCnpj, const QString& sChave44)
{
    const auto v = [&x](const char* caminho) { return DevolveValorNode(QString::fromLatin1(caminho), x); };
    cabecalho(e, x);
    e.Linha(separador());
    if (!sCpfCnpj.trimmed().isEmpty()) {
        e.Linha(s("CPF/CNPJ do Consumidor: ") + sCpfCnpj, true);
        e.Linha(separador());
    }
    e.Linha(s("#|COD |DESC |QTD |UN |VL UNIT R$ |VL ITEM R$\n"), true);
    e.Linha(separador());
    double tributos = 0;
    const int ini = x.indexOf(s("<det"));
    const int fimItens = x.indexOf(s("<total>"));
    QString itens = ini < 0 ? QString() : x.mid(ini, fimItens > ini ? fimItens - ini : -1);
    while (itens.contains(s("<det"))) {
        const int a = itens.indexOf(s("<det"));
        const int b = itens.indexOf(s("</det"), a);
        const QString det = b < 0 ? itens.mid(a) : itens.mid(a, b - a);
        const auto d = [&det](const char* caminho) { return DevolveValorNode(QString::fromLatin1(caminho), det); };
        const int n0 = det.indexOf(s("nItem=\""));
        const QString nItem = n0 < 0 ? QString() : det.mid(n0 + 7, det.indexOf(QLatin1Char('"'), n0 + 7) - n0 - 7);
        e.Linha(quebra(nItem + s(" ") + d("cProd") + s(" ") + d("xProd") + s(" ") + d("qCom") + s(" ") + d("uCom")
                               + s(" ") + TrataValor(d("vUnCom")) + s(" ") + TrataValor(d("vItem"))));
        tributos += XmlSAT::TrataValorNFSE(d("vItem12741"));
        const struct {
            const char *el, *rotulo, *sinal;
        } ajustes[] = {
            {"vDesc", "desconto sobre item", "- "},
            {"vOutro", "acrescimo sobre item", "+ "},
            {"vRatDesc", "rateio de desconto sobre subtotal", "- "},
            {"vRatAcr", "rateio de acrescimo sobre subtotal", "+ "},
            {"vDeducISSQN", "deducao para ISSQN", "- "},
            {"ISSQN|vBC", "base de calculo ISSQN", ""},
        };
        for (const auto& aj : ajustes)
            if (mostrado(d(aj.el)))
                e.Linha(rotuloValor(QString::fromLatin1(aj.rotulo), QString::fromLatin1(aj.sinal) + TrataValor(d(aj.el))));
        itens = b < 0 ? QString() : itens.mid(b + 5);
    }
    e.Vazia();
    const double desc = XmlSAT::TrataValorNFSE(v("ICMSTot|vDesc")), outro = XmlSAT::TrataValorNFSE(v("ICMSTot|vOutro"));
    if (desc != 0 || outro != 0)
        e.Linha(rotuloValor(s("Total bruto de itens"), TrataValor(v("ICMSTot|vProd"))));
    if (desc - outro > 0.0001)
        e.Linha(rotuloValor(s("Total de descontos sobre item"), s("- ") + dinheiroExtrato(desc - outro)));
    else if (desc - outro < -0.0001)
        e.Linha(rotuloValor(s("Total de acrescimos sobre item"), s("+ ") + dinheiroExtrato(outro - desc)));
    if (mostrado(v("vDescSubtot")))
        e.Linha(rotuloValor(s("Desconto sobre subtotal"), s("- ") + TrataValor(v("vDescSubtot"))));
    if (mostrado(v("vAcresSubtot")))
        e.Linha(rotuloValor(s("Acrescimo sobre subtotal"), s("+ ") + TrataValor(v("vAcresSubtot"))));
    e.Linha(rotuloValor(s("TOTAL R$"), TrataValor(v("total|vCFe"))));
    e.Linha(s(" "));
    QString pgto = x.mid(qMax(0, x.indexOf(s("<pgto"))));
    pgto = pgto.left(pgto.indexOf(s("</pgto>")) + 1);
    while (pgto.contains(s("<MP>"))) {
        const int a = pgto.indexOf(s("<MP>"));
        const int b = pgto.indexOf(s("</MP>"), a);
        const QString mp = pgto.mid(a, b < 0 ? -1 : b - a);
        e.Linha(rotuloValor(FormaDePagto(XmlSAT::DevolveValorNode(s("cMP"), mp)),
                                    TrataValor(XmlSAT::DevolveValorNode(s("vMP"), mp))));
        pgto = b < 0 ? QString() : pgto.mid(b + 5);
    }
    if (mostrado(v("vTroco")))
        e.Linha(rotuloValor(s("TROCO R$"), TrataValor(v("vTroco"))));
    {
        QString adic;
        const int a = x.indexOf(s("<infAdic"));
        adic = a < 0 ? QString() : x.mid(a, x.indexOf(s("</infAdic>"), a) - a);
        while (adic.contains(s("<obsFisco"))) {
            const int o = adic.indexOf(s("<obsFisco"));
            const int f = adic.indexOf(s("</obsFisco>"), o);
            const QString obs = adic.mid(o, f < 0 ? -1 : f - o);
            e.Linha(quebra(XmlSAT::DevolveValorNode(s("xTexto"), obs)));
            adic = f < 0 ? QString() : adic.mid(f + 11);
        }
    }
    if (tributos > 0) {
        e.Linha(QString(), true);
        e.Linha(s("Valor aproximado dos tributos deste cupom"), true);
        e.Linha(s("R$ ") + Texto::FormatFloat(s("#0.00"), tributos), true);
        e.Linha(s("(Conforme Lei Fed. 12.741/2012)"), true);
    }
    e.Linha(separador());
    e.Centro((s("SAT No ") + v("ide|nserieSAT")).left(47));
    e.Centro(XmlSAT::DataHoraExtrato(v("ide|dEmi"), v("ide|hEmi")));
    const QString chave = FormatChave(sChave44);
    if (!chave.trimmed().isEmpty())
        e.Quebrado(quebra(chave), true);
    e.Barras(sChave44);
    e.QR(GeraQRCode(x, sChave44, sCpfCnpj), s("QRCODE.BMP"));
}

} // namespace
} // namespace ExtratoSAT

bool ExtratoSAT::ImpCFE(TDMPrincipal& principal, int iCodSAT, const QString& sModelo, bool bPDF, const QString& sCaminhoPDF,
                        QWidget* pai)
{
    if (sModelo == QLatin1String("TINTA"))
        return ExtratoTintaSAT::ImpTinta(principal, iCodSAT, bPDF, sCaminhoPDF, pai);
    if (sModelo != QLatin1String("BOB80") && sModelo != QLatin1String("BEMATECH") && sModelo != QLatin1String("DARUMA"))
        return false;
    // The XML is checked before any printer is opened.
    const TCfeImpresso c = LeCfe(principal, iCodSAT);
    if (c.xml.trimmed().isEmpty()) {
        principal.Mensagens().Aviso(s("Sem o XML do CF-e."), kAviso);
        return false;
    }
    if (sModelo != QLatin1String("BOB80")) {
        const std::unique_ptr<TSaidaExtrato> saida = abreTermica(principal, sModelo);
        if (!saida)
            return false;
        montaVenda(*saida, c.xml, c.cpf, c.chave);
        return saida->Fim();
    }
    TFrmEscPos e;
    e.sCaminhoImpressora = TConfigSAT::Le(principal).sCaminhoBobina;
    MontaEscPos80(e, c.xml, c.cpf, c.chave);
    return imprime(principal, e);
}

// ---- the ink extract and the PDF (ExtratoTintaSAT.h) ----------------------------------------

namespace ExtratoTintaSAT {
namespace {

using TLinhas = QList<TLinhaTinta>;

TLinhaTinta centro(const QString& t) { return {{}, t, {}}; }
TLinhaTinta esquerda(const QString& t) { return {t, {}, {}}; }
TLinhaTinta rotulo(const QString& r, const QString& v) { return {r, {}, v}; }
TLinhaTinta separador() { return centro(QString(s("- ")).repeated(40)); }

// A text below the limit is one row; a longer one a row per non-blank piece wrapped at the width.
void quebra(TLinhas& l, const QString& sTexto, int iLimite, int iLargura, bool bCentro)
{
    const auto poe = [&](const QString& t) { l << (bCentro ? centro(t) : esquerda(t)); };
    if (sTexto.trimmed().size() < iLimite) {
        poe(sTexto);
        return;
    }
    for (const QString& parte : Texto::QuebraTexto(sTexto, iLargura))
        if (!parte.trimmed().isEmpty())
            poe(parte);
}

bool mostrado(const QString& sValor)
{
    const QString v = ExtratoSAT::TrataValor(sValor).trimmed();
    return !v.isEmpty() && v != QLatin1String("0,00");
}

// The text between the first "<a" and the "</a" after it ("" when there is none), and the rest.
QString bloco(QString& resto, const QString& sElemento)
{
    const int a = resto.indexOf(QLatin1Char('<') + sElemento);
    if (a < 0) {
        resto.clear();
        return {};
    }
    const int b = resto.indexOf(s("</") + sElemento, a);
    const QString r = b < 0 ? resto.mid(a) : resto.mid(a, b - a);
    resto = b < 0 ? QString() : resto.mid(b + sElemento.size() + 2);
    return r;
}

// The issuer, "Extrato" and its number and "CUPOM FISCAL ELETRONICO - SAT", as both extracts open.
TLinhas cabecalho(const QString& x)
{
    const auto v = [&x](const char* caminho) { return ExtratoSAT::DevolveValorNode(QString::fromLatin1(caminho), x); };
    TLinhas l;
    l << centro(v("emit|xFant").left(47)) << centro(v("emit|xNome").left(47));
    quebra(l,
           v("emit|enderEmit|xLgr") + s(", ") + v("emit|enderEmit|nro") + s("- ") + v("emit|enderEmit|xBairro") + s("- ")
               + v("emit|enderEmit|xMun"),
           49, 48, true);
    l << centro(s("CNPJ: ") + Texto::ColocaMascaraCPFCNPJ(v("emit|CNPJ")) + s(" IE ") + v("emit|IE"));
    if (!v("emit|IM").trimmed().isEmpty())
        l << centro(v("emit|IM"));
    l << separador() << centro((s("Extrato ") + v("ide|nCFe")).left(47)) << centro(s("CUPOM FISCAL ELETRONICO - SAT"));
    return l;
}

// "SAT No", the date and time and the grouped key of a CF-e, then two blank rows.
void fecho(TLinhas& l, const QString& x, const QString& sChave)
{
    const auto v = [&x](const char* caminho) { return ExtratoSAT::DevolveValorNode(QString::fromLatin1(caminho), x); };
    l << centro(s("SAT No ") + v("ide|nserieSAT")) << centro(XmlSAT::DataHoraExtrato(v("ide|dEmi"), v("ide|hEmi")));
    quebra(l, ExtratoSAT::FormatChave(sChave), 49, 48, true);
    l << TLinhaTinta{} << TLinhaTinta{};
}

// The rows of TAB_IMP_SAT of the CF-e and section, in writing order.
TLinhas linhasGuardadas(TDMPrincipal& p, int iCodSAT, const QString& sTipo)
{
    TLinhas l;
    QSqlQuery q = Sql::Consulta(p.DBAUTO(),
                                s("SELECT CM_TXT_ESQ, CM_TXT_CEN, CM_TXT_DIR FROM TAB_IMP_SAT WHERE CM_COD_SAT_CFE = ? AND CM_TIPO = ? "
                                  "ORDER BY CM_COD_IMP_SAT"),
                                {iCodSAT, sTipo});
    while (q.next())
        l << TLinhaTinta{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
    return l;
}

// The old rows of the CF-e replaced by these and read back as stored, in one unit that first
// holds the CF-e's row: a second station printing the same CF-e waits for this one, so neither
// draws the other's rows. The rows of each section, in writing order.
QList<TLinhas> gravaLinhas(TDMPrincipal& p, int iCodSAT, const QList<std::pair<QString, TLinhas>>& secoes)
{
    TUnitOfWork u(p.DBAUTO());
    Sql::Consulta(p.DBAUTO(), s("UPDATE TAB_SAT_CFE SET CM_COD_SAT_CFE = CM_COD_SAT_CFE WHERE CM_COD_SAT_CFE = ?"), {iCodSAT});
    Sql::Consulta(p.DBAUTO(), s("DELETE FROM TAB_IMP_SAT WHERE CM_COD_SAT_CFE = ?"), {iCodSAT});
    for (const auto& [tipo, linhas] : secoes)
        for (const TLinhaTinta& l : linhas)
            p.InsereLinhaIncrementa(s("TAB_IMP_SAT"), s("CM_COD_IMP_SAT"),
                                    {{s("CM_COD_SAT_CFE"), iCodSAT},
                                     {s("CM_TXT_ESQ"), l.esq.left(200)},
                                     {s("CM_TXT_CEN"), l.cen.left(200)},
                                     {s("CM_TXT_DIR"), l.dir.left(200)},
                                     {s("CM_TIPO"), tipo}});
    QList<TLinhas> lidas;
    for (const auto& secao : secoes)
        lidas << linhasGuardadas(p, iCodSAT, secao.first);
    u.Confirma();
    return lidas;
}

// A section drawn: its rows, then the band of the key's bars and the QR picture.
struct TSecao {
    TLinhas linhas;
    QString sChave;
    QImage qr;
};

// The page in inches as the report lays it out: region at 0.0337/0.16, three Arial 8 fields of
// 2.8085 on each row, then the band with the bars (2.7874 wide, centred at 1.4074) and the QR.
bool desenha(QPagedPaintDevice& d, const QList<TSecao>& secoes)
{
    QPainter p;
    if (!TRelatorio::IniciaA4Retrato(d, p))
        return false;
    const double pol = d.logicalDpiY();
    const double x0 = 0.0337, y0 = 0.16, fundo = y0 + 10.9839, alturaLinha = 0.1511, largura = 2.8085, banda = 3.327;
    QFont f(s("Arial"));
    f.setPixelSize(qMax(1, int(8.0 / 72.0 * pol)));
    p.setFont(f);
    p.setPen(Qt::black);
    double y = y0;
    const auto cabe = [&](double altura) {
        if (y + altura <= fundo)
            return true;
        if (!d.newPage())
            return false;
        y = y0;
        return true;
    };
    for (const TSecao& secao : secoes) {
        for (const TLinhaTinta& l : secao.linhas) {
            if (!cabe(alturaLinha))
                return false;
            const QRectF r(x0 * pol, y * pol, largura * pol, alturaLinha * pol);
            p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, l.esq);
            p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, l.dir);
            p.drawText(r, Qt::AlignHCenter | Qt::AlignVCenter, l.cen);
            y += alturaLinha;
        }
        if (!cabe(banda))
            return false;
        int modulos = 0;
        const QList<QPair<double, double>> barras = CodigoBarras::Code128(secao.sChave, modulos);
        const double barra = 0.01, xb = x0 + 1.4074 - modulos * barra / 2;
        for (const auto& [inicio, w] : barras)
            p.fillRect(QRectF((xb + inicio * barra) * pol, (y + 0.04) * pol, w * barra * pol, 0.25 * pol), Qt::black);
        if (!secao.qr.isNull())
            p.drawImage(QRectF((x0 + 0.02) * pol, (y + 0.4137) * pol, 2.7559 * pol, 2.7559 * pol), secao.qr);
        y += banda;
    }
    return p.end();
}

// The section's page on the preview or in the PDF.
bool saida(TDMPrincipal& principal, const QList<TSecao>& secoes, bool bPDF, const QString& sCaminho, QWidget* pai)
{
    const auto pinta = [&secoes](QPagedPaintDevice& d) { return desenha(d, secoes); };
    if (!bPDF) {
        QPrinter impressora(QPrinter::HighResolution);
        impressora.setDocName(s("SAT CF-e"));
        return TRelatorio::VisualizaPaginas(impressora, s("SAT CF-e"), pinta, pai);
    }
    QString erro;
    if (!TRelatorio::GravaPDF(sCaminho, s("SAT CF-e"), pinta, erro) && !erro.isEmpty())
        principal.Mensagens().Aviso(erro, kAviso);
    return QFile::exists(sCaminho);
}

// The PDF's path (bPDF), an existing file replaced only when the user agrees; false when kept.
bool preparaPDF(TDMPrincipal& principal, bool bPDF, const QString& sCaminhoPDF, QString& caminho)
{
    caminho = bPDF ? CaminhoPDF(sCaminhoPDF) : QString();
    if (!bPDF || !QFile::exists(caminho))
        return true;
    if (!principal.Mensagens().Pergunta(s("Já existe um arquivo com esse nome no local selecionado. Substituir arquivo?"), kPergunta))
        return false;
    QFile::remove(caminho);
    return true;
}

// The CF-e's row; its old rows of TAB_IMP_SAT go first, so that a print without what it prints
// leaves none either.
ExtratoSAT::TCfeImpresso leCfe(TDMPrincipal& principal, int iCodSAT)
{
    Sql::Consulta(principal.DBAUTO(), s("DELETE FROM TAB_IMP_SAT WHERE CM_COD_SAT_CFE = ?"), {iCodSAT});
    return ExtratoSAT::LeCfe(principal, iCodSAT);
}

} // namespace
} // namespace ExtratoTintaSAT

QList<ExtratoTintaSAT::TLinhaTinta> ExtratoTintaSAT::LinhasVenda(const QString& x, const QString& sCpfCnpj, const QString& sChave44)
{
    using ExtratoSAT::TrataValor;
    const auto v = [&x](const char* caminho) { return ExtratoSAT::DevolveValorNode(QString::fromLatin1(caminho), x); };
    TLinhas l = cabecalho(x);
    l << separador();
    if (!sCpfCnpj.trimmed().isEmpty())
        l << esquerda(s("CPF/CNPJ do Consumidor: ") + sCpfCnpj + QLatin1Char('\n')) << separador();
    l << centro(s("#|COD |DESC |QTD |UN |VL UNIT R$ |VL ITEM R$\n")) << separador();
    double tributos = 0;
    const int ini = x.indexOf(s("<det")), fim = x.indexOf(s("<total>"));
    QString itens = ini < 0 ? QString() : x.mid(ini, fim > ini ? fim - ini : -1);
    while (itens.contains(s("<det"))) {
        const QString det = bloco(itens, s("det"));
        const auto d = [&det](const char* caminho) { return ExtratoSAT::DevolveValorNode(QString::fromLatin1(caminho), det); };
        const int n0 = det.indexOf(s("nItem=\""));
        const QString nItem = n0 < 0 ? QString() : det.mid(n0 + 7, det.indexOf(QLatin1Char('"'), n0 + 7) - n0 - 7);
        quebra(l,
               nItem + s(" ") + d("cProd") + s(" ") + d("xProd") + s(" ") + d("qCom") + s(" ") + d("uCom") + s(" ")
                   + TrataValor(d("vUnCom")) + s(" ") + TrataValor(d("vItem")),
               42, 41, false);
        tributos += XmlSAT::TrataValorNFSE(d("vItem12741"));
        const struct {
            const char *el, *rotulo, *sinal;
        } ajustes[] = {
            {"vDesc", "desconto sobre item", "- "},
            {"vOutro", "acrescimo sobre item", "+ "},
            {"vRatDesc", "rateio de desconto sobre subtotal", "- "},
            {"vRatAcr", "rateio de acrescimo sobre subtotal", "+ "},
            {"vDeducISSQN", "deducao para ISSQN", "- "},
            {"ISSQN|vBC", "base de calculo ISSQN", ""},
        };
        for (const auto& aj : ajustes)
            if (mostrado(d(aj.el)))
                l << rotulo(QString::fromLatin1(aj.rotulo), QString::fromLatin1(aj.sinal) + TrataValor(d(aj.el)));
    }
    l << TLinhaTinta{};
    const double desc = XmlSAT::TrataValorNFSE(v("ICMSTot|vDesc")), outro = XmlSAT::TrataValorNFSE(v("ICMSTot|vOutro"));
    const auto dinheiro = [](double d) { return Texto::FormatFloat(s("#,##0.00"), d); };
    if (desc != 0 || outro != 0)
        l << rotulo(s("Total bruto de itens"), TrataValor(v("ICMSTot|vProd")));
    if (desc - outro > 0.0001)
        l << rotulo(s("Total de descontos sobre item"), s("- ") + dinheiro(desc - outro));
    else if (desc - outro < -0.0001)
        l << rotulo(s("Total de acrescimos sobre item"), s("+ ") + dinheiro(outro - desc));
    if (mostrado(v("vDescSubtot")))
        l << rotulo(s("Desconto sobre subtotal"), s("- ") + TrataValor(v("vDescSubtot")));
    if (mostrado(v("vAcresSubtot")))
        l << rotulo(s("Acrescimo sobre subtotal"), s("+ ") + TrataValor(v("vAcresSubtot")));
    l << rotulo(s("TOTAL R$"), TrataValor(v("total|vCFe"))) << centro(s(" "));
    QString pgto = x.mid(qMax(0, int(x.indexOf(s("<pgto")))));
    pgto = pgto.left(pgto.indexOf(s("</pgto>")) + 1);
    while (pgto.contains(s("<MP>"))) {
        const QString mp = bloco(pgto, s("MP>"));
        l << rotulo(ExtratoSAT::FormaDePagto(XmlSAT::DevolveValorNode(s("cMP"), mp)),
                    TrataValor(XmlSAT::DevolveValorNode(s("vMP"), mp)));
    }
    if (mostrado(v("vTroco")))
        l << rotulo(s("TROCO R$"), TrataValor(v("vTroco")));
    {
        const int a = x.indexOf(s("<infAdic"));
        QString adic = a < 0 ? QString() : x.mid(a, x.indexOf(s("</infAdic>"), a) - a);
        while (adic.contains(s("<obsFisco")))
            quebra(l, XmlSAT::DevolveValorNode(s("xTexto"), bloco(adic, s("obsFisco"))), 49, 48, false);
    }
    if (tributos > 0)
        l << TLinhaTinta{} << rotulo(s("Valor aproximado dos tributos deste cupom"), s("R$ ") + Texto::FormatFloat(s("#0.00"), tributos))
          << esquerda(s("(Conforme Lei Fed. 12.741/2012)"));
    l << separador() << centro(s("SAT No ") + v("ide|nserieSAT")) << centro(XmlSAT::DataHoraExtrato(v("ide|dEmi"), v("ide|hEmi")));
    quebra(l, ExtratoSAT::FormatChave(sChave44), 49, 48, true);
    l << TLinhaTinta{};
    return l;
}

std::pair<QList<ExtratoTintaSAT::TLinhaTinta>, QList<ExtratoTintaSAT::TLinhaTinta>>
ExtratoTintaSAT::LinhasCancelamento(const QString& x, const QString& canc, const QString& sCpfCnpj, const QString& sChave44)
{
    TLinhas cima = cabecalho(x);
    cima << centro(s("CANCELAMENTO")) << separador() << centro(s("DADOS DO CUPOM FISCAL ELETRONICO")) << centro(s("CANCELADO"));
    if (!sCpfCnpj.trimmed().isEmpty())
        cima << esquerda(s("CPF/CNPJ do Consumidor: ") + sCpfCnpj + QLatin1Char('\n'));
    cima << esquerda(s("TOTAL R$ ") + ExtratoSAT::TrataValor(ExtratoSAT::DevolveValorNode(s("total|vCFe"), x))) << TLinhaTinta{};
    fecho(cima, x, sChave44);
    TLinhas baixo;
    baixo << separador() << centro(s("DADOS DO CUPOM FISCAL ELETRONICO DE")) << centro(s("CANCELAMENTO"));
    fecho(baixo, canc, ExtratoSAT::ChaveCancelamento(canc));
    return {cima, baixo};
}

QString ExtratoTintaSAT::CaminhoPDF(const QString& sCaminho)
{
    const QString c = sCaminho.trimmed();
    return c.contains(s(".pdf"), Qt::CaseInsensitive) ? c : c + s(".PDF");
}

bool ExtratoTintaSAT::ImpTinta(TDMPrincipal& principal, int iCodSAT, bool bPDF, const QString& sCaminhoPDF, QWidget* pai)
{
    QString caminho;
    if (!preparaPDF(principal, bPDF, sCaminhoPDF, caminho))
        return false;
    const ExtratoSAT::TCfeImpresso c = leCfe(principal, iCodSAT);
    if (c.xml.trimmed().isEmpty()) {
        principal.Mensagens().Aviso(s("Sem o XML do CF-e."), kAviso);
        return false;
    }
    TLinhas linhas = LinhasVenda(c.xml, c.cpf, c.chave);
    const TSecao secao{gravaLinhas(principal, iCodSAT, {{s("CIMA"), linhas}}).value(0), c.chave,
                       QrCode::Imagem(ExtratoSAT::GeraQRCode(c.xml, c.chave, c.cpf), 4, 20, QrCode::TNivel::L)};
    return saida(principal, {secao}, bPDF, caminho, pai);
}

bool ExtratoTintaSAT::ImpCancTinta(TDMPrincipal& principal, int iCodSAT, bool bPDF, const QString& sCaminhoPDF, QWidget* pai)
{
    QString caminho;
    if (!preparaPDF(principal, bPDF, sCaminhoPDF, caminho))
        return false;
    const ExtratoSAT::TCfeImpresso c = leCfe(principal, iCodSAT);
    if (c.canc.trimmed().isEmpty() || c.xml.trimmed().isEmpty()) {
        principal.Mensagens().Aviso(c.canc.trimmed().isEmpty() ? s("Sem o XML de cancelamento do CF-e.") : s("Sem o XML do CF-e."), kAviso);
        return false;
    }
    const auto [cima, baixo] = LinhasCancelamento(c.xml, c.canc, c.cpf, c.chave);
    const QList<TLinhas> lidas = gravaLinhas(principal, iCodSAT, {{s("CIMA"), cima}, {s("BAIXO"), baixo}});
    const QString chaveCanc = ExtratoSAT::ChaveCancelamento(c.canc);
    const QList<TSecao> secoes{
        {lidas.value(0), c.chave,
         QrCode::Imagem(ExtratoSAT::GeraQRCode(c.xml, c.chave, c.cpf), 4, 20, QrCode::TNivel::L)},
        {lidas.value(1), chaveCanc,
         QrCode::Imagem(ExtratoSAT::GeraQRCodeCanc(chaveCanc, c.canc, c.cpf), 4, 20, QrCode::TNivel::L)},
    };
    return saida(principal, secoes, bPDF, caminho, pai);
}

// ---- the mailed copy (EmailSAT.h) --------------------------------------------------------------

QString EmailSAT::ArquivoXml(const QString& sNumero) { return Instalacao::Arquivo(s("Temp/SAT_CFe_") + sNumero.trimmed() + s(".XML")); }

QString EmailSAT::ArquivoPdf(const QString& sNumero) { return Instalacao::Arquivo(s("Temp/SAT_CFe_") + sNumero.trimmed() + s(".PDF")); }

bool EmailSAT::EnvioEmail(TDMPrincipal& principal, int iCodSAT, const QString& sMail, const QString& sNumeroSAT)
{
    const QVariantMap cfe = Sql::PrimeiraLinha(
        principal.DBAUTO(), s("SELECT CM_STA_TUS, CM_XML_SAT, CM_XML_CANCELA, CM_CHA_VE FROM TAB_SAT_CFE WHERE CM_COD_SAT_CFE = ?"),
        {iCodSAT});
    const bool emitido = cfe.value(s("CM_STA_TUS")).toString().trimmed() == Codigo(TSituacaoSat::Emitido);
    const QString xml = ArquivoXml(sNumeroSAT), pdf = ArquivoPdf(sNumeroSAT);
    QDir().mkpath(QFileInfo(xml).absolutePath());
    QFile::remove(xml);
    QFile::remove(pdf);
    QString texto = cfe.value(emitido ? s("CM_XML_SAT") : s("CM_XML_CANCELA")).toString();
    texto.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    {
        // Stored and sent byte for byte as the SAT signed it.
        QSaveFile f(xml);
        const QByteArray b = texto.toUtf8();
        if (texto.trimmed().isEmpty() || !f.open(QIODevice::WriteOnly) || f.write(b) != b.size() || !f.commit()) {
            principal.Mensagens().Aviso(s("Não foi possível gerar o *.XML do SAT. E-mail não foi enviado."), kAviso);
            return false;
        }
    }
    const bool gerou = emitido ? ExtratoSAT::ImpCFE(principal, iCodSAT, s("TINTA"), true, pdf)
                               : ExtratoSAT::ImpCancCFE(principal, iCodSAT, s("TINTA"), true, pdf);
    if (!gerou)
        return false;
    TEmail& email = TEmail::De(principal);
    email.Memo1 = QStringList{s("Envio de cópia de SAT CF-e emitido."), s("SAT CF-e Nr:") + sNumeroSAT,
                              s("Chave SAT CF-e:") + cfe.value(s("CM_CHA_VE")).toString().trimmed()}
                      .join(QLatin1Char('\n'));
    // The settings window asks for the default account when it is given an address.
    return email.EnviaEmailCompleto(sMail, QString(), QString(), s("COPIA DE SAT CF-e"), {xml, pdf}, false, s("tpSAT"),
                                    kContaEmailPadrao);
}

bool EmailSAT::EnviaCopiaConfigurada(TDMPrincipal& principal, int iCodSAT)
{
    const QString para = TConfigSAT::Le(principal).sEmailCopia.trimmed();
    if (para.isEmpty())
        return true;
    const QString numero =
        Sql::PrimeiraLinha(principal.DBAUTO(), s("SELECT CM_NUM_CFE FROM TAB_SAT_CFE WHERE CM_COD_SAT_CFE = ?"), {iCodSAT})
            .value(s("CM_NUM_CFE"))
            .toString()
            .trimmed();
    while (!EnvioEmail(principal, iCodSAT, para, numero))
        if (!principal.Mensagens().Pergunta(
                s("O envio da SAT CF-e para o e-mail informado nas configurações falhou. Tentar novamente?"), kPergunta))
            return false;
    return true;
}
