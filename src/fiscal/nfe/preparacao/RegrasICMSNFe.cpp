// The rates, CFOPs, origin and defaults of a line's ICMS; the situation codes and their values
// are in RegrasICMSNFeSituacao.cpp, the quick fill in RegrasICMSNFeRapido.cpp.
#include "fiscal/nfe/preparacao/RegrasICMSNFe.h"

#include "core/Calendario.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "fiscal/comum/RelogioFiscal.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringList>

QString TRegrasICMSNFe::UFEmpresa()
{
    return m_prep.ValorCadastro(s("SELECT FIRST 1 CM_UF FROM TAB_CAD_AUT ORDER BY CM_COD_AUT")).toString().trimmed();
}

QString TRegrasICMSNFe::UFParte()
{
    const TDocumentoNFe& doc = m_prep.Documento();
    const TRegistroNFe& cab = doc.Cabecalho();
    QString sUF;
    auto le = [&](const char* sCodigo, const char* sql) {
        const int iCod = cab.Inteiro(s(sCodigo));
        if (iCod <= 0)
            return;
        const QVariant uf = m_prep.ValorCadastro(s(sql), {iCod});
        if (uf.isValid())
            sUF = uf.toString().trimmed();
    };
    le("CM_COD_CLI", "SELECT CM_UF_CLI FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?");
    if (doc.NFCe())
        return sUF;
    le("CM_COD_FOR", "SELECT CM_UF_FOR FROM TAB_CAD_FOR WHERE CM_COD_FOR = ?");
    le("CM_COD_SEG", "SELECT CM_UF FROM TAB_CAD_SEG WHERE CM_COD_SEG = ?");
    return sUF;
}

double TRegrasICMSNFe::AlqMatriz(const QString& sOrigem, const QString& sDestino)
{
    return m_prep.ValorCadastro(s("SELECT FIRST 1 CM_ALQ_ICMS FROM TAB_CTR_ICMS_UF WHERE CM_UF_ORI_GEM = ? AND CM_UF_DEST = ? "
                                        "ORDER BY CM_COD_CTR_ICMS"),
                        {sOrigem, sDestino})
        .toDouble();
}

double TRegrasICMSNFe::DevolveAlqIcmsST(const TRegistroNFe&)
{
    QString sUF;
    if (!m_prep.bDevolucao)
        sUF = UFParte();
    // Without a party the document is still an operation inside the issuer's state.
    if (sUF.isEmpty())
        sUF = UFEmpresa();
    return AlqMatriz(sUF, sUF);
}

double TRegrasICMSNFe::DevolveAlqIcmsInterEstadual(const TRegistroNFe& linha)
{
    const QString sUF = UFParte();
    const int iCodEst = linha.Inteiro(s("CM_COD_EST"));
    if (iCodEst > 0) {
        const QVariant alq = m_prep.ValorCadastro(s("SELECT FIRST 1 CM_ALQ_ICMS FROM TAB_ICMS_PROD WHERE CM_COD_EST = ? AND CM_UF = ? "
                                                          "ORDER BY CM_COD_ICMS_PROD"),
                                           {iCodEst, sUF});
        if (alq.isValid())
            return alq.toDouble();
    }
    const QString sEmpresa = UFEmpresa();
    if (const std::optional<double> alqImportado = AlqInterestadualImportado(linha, sEmpresa, sUF))
        return *alqImportado;
    return AlqMatriz(sEmpresa, sUF);
}

std::optional<double> TRegrasICMSNFe::AlqInterestadualImportado(const TRegistroNFe& linha, const QString& sOrigem,
                                                                const QString& sDestino)
{
    // Goods imported, or made with more than 40 % of imported content (origins 1, 2, 3 and 8),
    // take the Senate's single interstate rate; the state tables hold the rate by states only.
    // Only an interstate operation: an NFC-e, or an NF-e inside the state to a party from
    // elsewhere, keeps the rates it had.
    const TDocumentoNFe& doc = m_prep.Documento();
    if (doc.NFCe() || doc.Cabecalho().Inteiro(s("CM_DES_TINO")) != 2 || sOrigem.isEmpty() || sDestino.isEmpty()
        || sOrigem == sDestino)
        return std::nullopt;
    const QString sOri = linha.Texto(s("CM_ORI_GEM")).trimmed();
    if (sOri != QLatin1String("1") && sOri != QLatin1String("2") && sOri != QLatin1String("3") && sOri != QLatin1String("8"))
        return std::nullopt;
    QDate dia = doc.Cabecalho().Valor(s("CM_DAT_EMI")).toDate();
    if (!dia.isValid())
        dia = RelogioFiscal::Hoje(m_prep.Principal());
    const QString sAlq = Calendario::Valor(kRegraAlqImportados, s("NFe"), dia);
    bool ok = false;
    const double dAlq = sAlq.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return dAlq;
}

QVariantMap TRegrasICMSNFe::LinhaPadrao()
{
    if (!m_prep.CarregaPadrao())
        return {};
    return m_prep.LinhaCadastro(s("SELECT FIRST 1 * FROM TAB_PADROES_NFE WHERE CM_TIPO = ? ORDER BY CM_COD_PADROES_NFE"),
                              {m_prep.sPadrao});
}

QVariantMap TRegrasICMSNFe::LinhaPadraoNFCe()
{
    return m_prep.LinhaCadastro(s("SELECT FIRST 1 * FROM TAB_PADROES_NFCE ORDER BY CM_COD_PADROES_NFCE"));
}

void TRegrasICMSNFe::PreencheCFOP(TRegistroNFe& linha)
{
    if (m_prep.Documento().NFCe()) {
        const QString sCFOP = DevolveCFOPProduto();
        if (!sCFOP.isEmpty())
            linha.Define(s("CM_CFOP"), sCFOP);
        return;
    }
    const QString sCFOP = CFOPPadraoProduto(linha.Inteiro(s("CM_COD_EST")));
    if (!sCFOP.isEmpty())
        linha.Define(s("CM_CFOP"), sCFOP);
    else
        PreencheCFOPPadrao(linha);
}

QString TRegrasICMSNFe::CFOPDevolucaoCompra(const QString& sCFOPCompra, bool bInterestadual)
{
    // By the purchase's last three digits, the entry's and the supplier's sale's alike.
    static const QList<QPair<QStringList, QString>> retornos = {
        {{s("101"), s("201")}, s("201")}, {{s("102"), s("202")}, s("202")}, {{s("401"), s("410")}, s("410")},
        {{s("403"), s("405"), s("411")}, s("411")}, {{s("406"), s("412")}, s("412")}, {{s("407"), s("413")}, s("413")},
        {{s("551"), s("553")}, s("553")}, {{s("556")}, s("556")}};
    const QString sFinal = sCFOPCompra.trimmed().size() == 4 ? sCFOPCompra.trimmed().mid(1) : QString();
    QString sRetorno = s("202");
    for (const auto& [compras, retorno] : retornos)
        if (compras.contains(sFinal))
            sRetorno = retorno;
    return (bInterestadual ? s("6") : s("5")) + sRetorno;
}

QString TRegrasICMSNFe::CFOPPadraoProduto(int iCodEst)
{
    return PadroesProduto(iCodEst).sCFOP;
}

TRegrasICMSNFe::TPadroesProduto TRegrasICMSNFe::PadroesProduto(int iCodEst)
{
    // One statement for the three: a line made from a product asks for them together.
    const QVariantMap r = m_prep.LinhaCadastro(s("SELECT (SELECT FIRST 1 C.CM_CFOP FROM TAB_CFOP_PROD C WHERE C.CM_COD_EST = P.K AND C.CM_CFOP_PDR = 'S' "
          "ORDER BY C.CM_COD_CFOP_PROD) AS CFOP, "
          "(SELECT FIRST 1 T.CM_COD_TRIB_PROD FROM TAB_TRIB_PROD T WHERE T.CM_COD_EST = P.K AND T.CM_ICMS_PDR = 'S' "
          "ORDER BY T.CM_COD_TRIB_PROD) AS TRIB, "
          "(SELECT FIRST 1 T.CM_TIP_SITU FROM TAB_TRIB_PROD T WHERE T.CM_COD_EST = P.K AND T.CM_ICMS_PDR = 'S' "
          "ORDER BY T.CM_COD_TRIB_PROD) AS TIPO, "
          "(SELECT FIRST 1 T.CM_COD_SITU FROM TAB_TRIB_PROD T WHERE T.CM_COD_EST = P.K AND T.CM_ICMS_PDR = 'S' "
          "ORDER BY T.CM_COD_TRIB_PROD) AS CODIGO "
          "FROM (SELECT CAST(? AS INTEGER) AS K FROM RDB$DATABASE) P"),
        {iCodEst});
    TPadroesProduto p;
    p.sCFOP = r.value(s("CFOP")).toString().trimmed();
    p.situacao = {!r.value(s("TRIB")).isNull(), r.value(s("TIPO")).toString().trimmed(), r.value(s("CODIGO")).toString().trimmed()};
    return p;
}

QString TRegrasICMSNFe::CFOPPadraoServico(int iCodSV)
{
    return m_prep.ValorCadastro(s("SELECT FIRST 1 CM_CFOP FROM TAB_CFOP_SV WHERE CM_COD_SV = ? AND CM_CFOP_PDR = 'S' "
                                        "ORDER BY CM_COD_CFOP_SV"), {iCodSV}).toString().trimmed();
}

TRegrasICMSNFe::TSituacaoPadrao TRegrasICMSNFe::SituacaoPadraoProduto(int iCodEst)
{
    return PadroesProduto(iCodEst).situacao;
}

void TRegrasICMSNFe::PreencheCFOPPadrao(TRegistroNFe& linha)
{
    const QVariantMap padrao = LinhaPadrao();
    if (padrao.isEmpty())
        return;
    const bool bInter = m_prep.Documento().Cabecalho().Inteiro(s("CM_DES_TINO")) == 2;
    const QString sCFOP = padrao.value(bInter ? s("CM_CFOP_INTERESTADUAL") : s("CM_CFOP_INTERNO")).toString().trimmed();
    if (!sCFOP.isEmpty())
        linha.Define(s("CM_CFOP"), sCFOP);
}

void TRegrasICMSNFe::PreencheCFOPSV(TRegistroNFe& linha)
{
    PreencheCFOPSV(linha, linha.Inteiro(s("CM_COD_EST")));
}

void TRegrasICMSNFe::PreencheCFOPSV(TRegistroNFe& linha, int iCodSV)
{
    const QString sCFOP = CFOPPadraoServico(iCodSV);
    if (!sCFOP.isEmpty())
        linha.Define(s("CM_CFOP"), sCFOP);
}

void TRegrasICMSNFe::PreencheOrigemPadrao(TRegistroNFe& linha)
{
    if (m_prep.Documento().NFCe()) {
        const QString sOrigem = DevolveOrigemPadrao();
        if (!sOrigem.isEmpty())
            linha.Define(s("CM_ORI_GEM"), sOrigem);
        return;
    }
    const QVariantMap padrao = LinhaPadrao();
    if (!padrao.isEmpty())
        linha.Define(s("CM_ORI_GEM"), padrao.value(s("CM_ORI_GEM")).toString().trimmed());
}

namespace {

QString ColunaPadraoNFCeICMS(const QVariantMap& padrao, const char* sColuna)
{
    return padrao.value(s(sColuna)).toString().trimmed();
}

} // namespace

QString TRegrasICMSNFe::DevolveCFOPProduto()
{
    return ColunaPadraoNFCeICMS(LinhaPadraoNFCe(), "CM_CFOP");
}

QString TRegrasICMSNFe::DevolveCFOPServico()
{
    return ColunaPadraoNFCeICMS(LinhaPadraoNFCe(), "CM_CFOP_SV");
}

QString TRegrasICMSNFe::DevolveCSTCSOSNPadrao()
{
    return ColunaPadraoNFCeICMS(LinhaPadraoNFCe(), "CM_CST_CSOSN");
}

QString TRegrasICMSNFe::DevolveOrigemPadrao()
{
    return ColunaPadraoNFCeICMS(LinhaPadraoNFCe(), "CM_ORI_GEM");
}

bool TRegrasICMSNFe::ValidaCST(const QString& sCST)
{
    static const QStringList cst = {s("00"), s("10"), s("010"), s("20"), s("30"), s("40"), s("41"),
                                    s("041"), s("50"), s("51"), s("60"), s("70"), s("90"), s("090")};
    return cst.contains(sCST);
}

bool TRegrasICMSNFe::ValidaCSOSN(const QString& sCSOSN)
{
    static const QStringList csosn = {s("101"), s("102"), s("103"), s("201"), s("202"),
                                      s("203"), s("300"), s("400"), s("500"), s("900")};
    return csosn.contains(sCSOSN);
}

bool TRegrasICMSNFe::ValidaCFOP(const QString& sCFOP)
{
    static const QRegularExpression cfop(s("^[1-35-7][0-9]{3}$"));
    return cfop.match(sCFOP).hasMatch();
}

TCreditoSimplesNFe TRegrasICMSNFe::CarregaDadosSIMPLES() const
{
    TCreditoSimplesNFe credito;
    for (const TRegistroNFe& linha : m_prep.Documento().Produtos()) {
        credito.dCredICMS += linha.Centavos(s("CM_VAL_CRED_ICMS_SN"));
        const double dAlq = linha.Numero(s("CM_ALQ_CRED_SN"));
        if (credito.dAlqCredICMS <= 0 && dAlq > 0)
            credito.dAlqCredICMS = dAlq;
    }
    return credito;
}

QString TRegrasICMSNFe::CSTintToString(int iCST)
{
    const QString sDigitos = QString::number(qAbs(iCST)).rightJustified(3, QLatin1Char('0'));
    return iCST < 0 ? QLatin1Char('-') + sDigitos : sDigitos;
}
