#include "fiscal/nfe/preparacao/GeraNFCe.h"

#include "core/Dinheiro.h"
#include "core/FormaPagamento.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"
#include "dfe/core/Enumeracoes.h"
#include "finance/Cartoes.h"
#include "fiscal/comum/DestinatarioNFCe.h"
#include "fiscal/comum/RelogioFiscal.h"
#include "fiscal/nfe/preparacao/FonteNFe.h"
#include "fiscal/nfe/preparacao/GeraLoteNFe.h"
#include "fiscal/nfe/preparacao/GeraNFeComum.h"
#include "fiscal/nfe/preparacao/GeraNFeProduto.h"
#include "fiscal/nfe/preparacao/PagamentosNota.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "fiscal/nfe/preparacao/RegrasICMSNFe.h"
#include "fiscal/nfe/preparacao/RegrasOutrosNFe.h"
#include "fiscal/nfe/preparacao/RegrasPisCofinsNFe.h"
#include "fiscal/nfe/preparacao/TotaisNFe.h"
#include "context/DMPrincipal.h"
#include "taxes/TributosIcms.h"

#include <QDateTime>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QVariantMap>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

// The invoice, its orders and sales come as their folders read them (TFonteNFe): the fiscal layer
// stands below the cash, the orders and the sales.
namespace {

QString colGeraNFCe(const char* sColuna)
{
    return QString::fromLatin1(sColuna);
}

constexpr int kRegimeNormalGeraNFCe = 3;

// A payment kind's NFC-e form and, for a registered card, its brand's key (0 when none); for the
// form "other" what it was made with (the payment group's xPag).
struct TFormaGeraNFCe {
    QString sCodigo;
    int iCodBnd = 0;
    QString sDescricao;
};

TFormaGeraNFCe FormaGeraNFCe(const QSqlDatabase& db, const QString& sTipPgt, const QVariant& vCodCard)
{
    const QString sTipo = sTipPgt.trimmed().toUpper();
    if (sTipo == Codigo(TFormaPagamento::Dinheiro))
        return {s("01"), 0, {}};
    if (sTipo == Codigo(TFormaPagamento::Cheque))
        return {s("02"), 0, {}};
    if (sTipo == Codigo(TFormaPagamento::Vale))
        return {s("05"), 0, {}};
    if (sTipo == Codigo(TFormaPagamento::Boleto))
        return {s("15"), 0, {}};
    if (sTipo == Codigo(TFormaPagamento::Cartao)) {
        const QVariantMap card = vCodCard.isNull()
                                     ? QVariantMap()
                                     : Sql::PrimeiraLinha(db, s("SELECT CM_TIP_CARD, CM_COD_BND FROM TAB_CAD_CARD WHERE CM_COD_CARD = ?"),
                                                          {vCodCard.toInt()});
        // A card nobody registered is declared as "other", without card data.
        if (card.isEmpty())
            return {s("99"), 0, s("Cartão")};
        const QString sTipoCard = card.value(s("CM_TIP_CARD")).toString().trimmed().toUpper();
        // A Pix through the machine or the payment institution is the layout's dynamic Pix (17);
        // the shop's fixed Pix code the static one (20), a transfer or a wallet 18, neither with
        // the card group.
        const QString sForma = sTipoCard == QLatin1String(Cartoes::kTipoPix)             ? s("17")
                               : sTipoCard == QString::fromUtf8(Cartoes::kTipoPixEstatico)   ? s("20")
                               : sTipoCard == QString::fromUtf8(Cartoes::kTipoTransferencia) ? s("18")
                               : sTipoCard == s("DÉBITO")                                   ? s("04")
                                                                                            : s("03");
        return {sForma, card.value(s("CM_COD_BND")).toInt(), {}};
    }
    // A kind that already is a form code of the layout goes as it is; any other kind ("PRV",
    // "DEP", "DPL" ...) is "other" on its own, never the previous payment's form.
    bool ok = false;
    zvConversao::StrToFormaPagamento(ok, sTipo);
    if (ok)
        return {sTipo, 0, {}};
    if (sTipo == Codigo(TFormaPagamento::Previsto))
        return {s("99"), 0, s("Crediário")};
    if (sTipo == Codigo(TFormaPagamento::Duplicata))
        return {s("99"), 0, s("Duplicata")};
    // The layout's bank deposit (16); a transfer has its own code (18), which this kind does not
    // tell apart.
    if (sTipo == Codigo(TFormaPagamento::Deposito))
        return {s("16"), 0, {}};
    return {s("99"), 0, s("Outros")};
}

// One line of a source with what the document's line takes of it.
struct TOrigemGeraNFCe {
    TLinhaFonteNFe linha;
    TCentavos vParte; // its share of the source's general discount
};

// The lines of one source (an order or a sale) added to the NFC-e being made: a catalogue item
// met again at its unit price merged into its line, each line's own discount plus its share of
// the source's general discount (provisional: the maker spreads the whole discount at the end).
class TFonteGeraNFCe {
public:
    explicit TFonteGeraNFCe(TPrepNFe& prep) : m_prep(prep), m_db(prep.Db())
    {
        m_cfg = GeraNFeComum::LeConfigLinhas(m_db);
        m_prep.CarregaEmpresa();
        TRegrasICMSNFe& icms = m_prep.ICMS();
        m_sCFOP = icms.DevolveCFOPProduto();
        m_sCFOPSV = icms.DevolveCFOPServico();
        m_sCST = icms.DevolveCSTCSOSNPadrao();
        m_sOrigem = icms.DevolveOrigemPadrao();
    }

    void Ordem(int iCodOS, bool bProd, bool bServ);
    void Venda(int iCodVnd);

private:
    static std::vector<TOrigemGeraNFCe> origens(const std::vector<TLinhaFonteNFe>& linhas);
    // The key of the line o goes into: the first line of its catalogue item at its unit price
    // (sValUni of o) takes its quantity, else inclui makes a new one.
    int linhaDaOrigem(const QString& sTipo, const TOrigemGeraNFCe& o, const QVariantMap& cad, const char* sCodCad,
                      const std::function<int()>& inclui);
    void produto(const TOrigemGeraNFCe& o, bool bVenda);
    int incluiProduto(const TOrigemGeraNFCe& o, bool bVenda, const QVariantMap& prod);
    void servico(const TOrigemGeraNFCe& o);
    int incluiServico(const TOrigemGeraNFCe& o, const QVariantMap& sv);

    TPrepNFe& m_prep;
    QSqlDatabase m_db;
    GeraNFeComum::TConfigLinhas m_cfg;
    QString m_sCFOP, m_sCFOPSV, m_sCST, m_sOrigem;
};

std::vector<TOrigemGeraNFCe> TFonteGeraNFCe::origens(const std::vector<TLinhaFonteNFe>& linhas)
{
    std::vector<TOrigemGeraNFCe> r;
    for (const TLinhaFonteNFe& l : linhas)
        r.push_back({l, {}});
    return r;
}

void TFonteGeraNFCe::Ordem(int iCodOS, bool bProd, bool bServ)
{
    const TFonteNFe os = FonteNFe::Le(m_db, TTipoFonteNFe::Ordem, iCodOS);
    // A source that vanished would leave a link to nothing: the NFC-e is not made.
    if (!os.bExiste)
        throw TErroBanco(s("A OS %1 não foi encontrada.").arg(iCodOS));
    std::vector<TOrigemGeraNFCe> pecas = origens(os.produtos);
    std::vector<TOrigemGeraNFCe> servicos = origens(os.servicos);
    const std::vector<TCentavos> partes = GeraNFeProduto::Reparte(os.vDesconto, os.produtos, os.servicos);
    size_t i = 0;
    for (auto* linhas : {&pecas, &servicos})
        for (TOrigemGeraNFCe& o : *linhas)
            o.vParte = partes[i++];

    if (bProd)
        for (const TOrigemGeraNFCe& o : pecas)
            produto(o, false);
    if (bServ)
        for (const TOrigemGeraNFCe& o : servicos)
            servico(o);
}

void TFonteGeraNFCe::Venda(int iCodVnd)
{
    const TFonteNFe vnd = FonteNFe::Le(m_db, TTipoFonteNFe::Venda, iCodVnd);
    if (!vnd.bExiste)
        throw TErroBanco(s("A venda %1 não foi encontrada.").arg(iCodVnd));
    std::vector<TOrigemGeraNFCe> linhas = origens(vnd.produtos);
    TCentavos vDesLinhas;
    for (const TOrigemGeraNFCe& o : linhas)
        vDesLinhas += o.linha.vDesconto;
    // What the sale's discount holds beyond its lines' own is spread over them; each keeps its own.
    const std::vector<TCentavos> partes = GeraNFeProduto::Reparte(vnd.vDesconto - vDesLinhas, vnd.produtos);
    for (size_t i = 0; i < linhas.size(); ++i) {
        linhas[i].vParte = partes[i];
        produto(linhas[i], true);
    }
}

int TFonteGeraNFCe::linhaDaOrigem(const QString& sTipo, const TOrigemGeraNFCe& o, const QVariantMap& cad, const char* sCodCad,
                                  const std::function<int()>& inclui)
{
    const int iChave = cad.isEmpty() ? 0
                                     : GeraNFeProduto::LinhaParaJuntar(m_prep, sTipo, cad.value(colGeraNFCe(sCodCad)).toInt(),
                                                                       TCentavos::DeColuna(o.linha.vUnitario));
    if (iChave <= 0)
        return inclui();
    GeraNFeProduto::Junta(m_prep, sTipo, iChave, o.linha.vQuantidade.toDouble(), o.linha.vDesconto + o.vParte);
    return iChave;
}

void TFonteGeraNFCe::produto(const TOrigemGeraNFCe& o, bool bVenda)
{
    const QVariantMap prod = GeraNFeProduto::Catalogo(m_db, o.linha.iCodCatalogo);
    int iChave = 0;
    {
        m_prep.bNaoRecalcProd = true;
        const auto volta = qScopeGuard([this] { m_prep.bNaoRecalcProd = false; });
        iChave = linhaDaOrigem(kLinhaProduto, o, prod, "CM_COD_EST", [&] { return incluiProduto(o, bVenda, prod); });
    }
    GeraNFeComum::CompletaProduto(m_prep, iChave, m_cfg, QString());
}

// A catalogue CFOP an NFC-e line may take: a sale to the consumer is always inside the state.
bool CFOPInternoGeraNFCe(const QString& sCFOP)
{
    return sCFOP.size() == 4 && sCFOP.startsWith(QLatin1Char('5'));
}

// The product's ICMS row of the company's regime: its default row when that is of the regime,
// else its first row of the regime (a shop whose regime changed keeps the old regime's row as
// the default); empty when it has none.
QString situacaoDoRegimeGeraNFCe(TPrepNFe& prep, int iCodEst, bool bSimples)
{
    return prep
        .ValorCadastro(s("SELECT FIRST 1 CM_COD_SITU FROM TAB_TRIB_PROD WHERE CM_COD_EST = ? AND TRIM(CM_TIP_SITU) = ? "
                         "ORDER BY CASE WHEN CM_ICMS_PDR = 'S' THEN 0 ELSE 1 END, CM_COD_TRIB_PROD"),
                       {iCodEst, bSimples ? TributosIcms::kSimples : TributosIcms::kNormal})
        .toString()
        .trimmed();
}

int TFonteGeraNFCe::incluiProduto(const TOrigemGeraNFCe& o, bool bVenda, const QVariantMap& prod)
{
    TRegistroNFe& l = GeraNFeProduto::NovoProdutoFonte(m_prep, o.linha, bVenda, o.linha.vDesconto + o.vParte, prod);
    const int iChave = l.Chave();
    const bool bSimples = m_prep.iRegTriEmpresa != kRegimeNormalGeraNFCe;
    // The NFC-e's situation always goes in CM_CST: the product's own NFC-e code when it is a
    // whole code, else its ICMS row of the company's regime (the default one first), else the
    // NFC-e default.
    const QString sCSOSN = prod.value(s("CM_CSOSN_NFCE")).toString().trimmed();
    QString sCST = sCSOSN.length() == 3 ? sCSOSN : QString();
    QString sCFOP;
    if (!prod.isEmpty()) {
        const int iCodEst = prod.value(s("CM_COD_EST")).toInt();
        const TRegrasICMSNFe::TPadroesProduto padroes = m_prep.ICMS().PadroesProduto(iCodEst);
        if (sCST.isEmpty())
            sCST = situacaoDoRegimeGeraNFCe(m_prep, iCodEst, bSimples);
        if (CFOPInternoGeraNFCe(padroes.sCFOP))
            sCFOP = padroes.sCFOP;
    }
    if (sCST.isEmpty())
        sCST = m_sCST;
    if (sCFOP.isEmpty())
        sCFOP = m_sCFOP;
    if (!sCST.isEmpty())
        l.Define(s("CM_CST"), sCST);
    const QString sOrigem = prod.value(s("CM_ORI_GEM")).toString().trimmed();
    if (!sOrigem.isEmpty() || !m_sOrigem.isEmpty())
        l.Define(s("CM_ORI_GEM"), sOrigem.isEmpty() ? m_sOrigem : sOrigem);
    if (!sCFOP.isEmpty())
        l.Define(s("CM_CFOP"), sCFOP);
    l.Define(s("CM_REG_TRI"), bSimples ? s("S") : s("N"));
    // Goods whose ST was paid before carry what their purchase says of it, as on the NF-e.
    if (sCST == s("60") || sCST == s("500"))
        m_prep.ICMS().RetidoDaCompra(l);
    m_prep.GravaProduto(l);
    return iChave;
}

void TFonteGeraNFCe::servico(const TOrigemGeraNFCe& o)
{
    const QVariantMap sv = GeraNFeProduto::CatalogoServico(m_db, o.linha.iCodCatalogo);
    const int iChave = linhaDaOrigem(kLinhaServico, o, sv, "CM_COD_SV", [&] { return incluiServico(o, sv); });
    TRegistroNFe& l = GeraNFeComum::Linha(m_prep, kLinhaServico, iChave);
    m_prep.PisCofins().PreenchePISSV(l);
    m_prep.PisCofins().PreencheCOFINSSV(l);
    m_prep.Outros().PreencheISSQN(l);
    m_prep.GravaServico(l);
}

int TFonteGeraNFCe::incluiServico(const TOrigemGeraNFCe& o, const QVariantMap& sv)
{
    TRegistroNFe& l = GeraNFeProduto::NovoServicoOS(m_prep, o.linha, sv, o.linha.vDesconto + o.vParte);
    const int iChave = l.Chave();
    // The service's default CFOP as the NF-e takes it, else the NFC-e default.
    QString sCFOP = sv.isEmpty() ? QString() : m_prep.ICMS().CFOPPadraoServico(sv.value(s("CM_COD_SV")).toInt());
    if (!CFOPInternoGeraNFCe(sCFOP))
        sCFOP = m_sCFOPSV;
    if (!sCFOP.isEmpty())
        l.Define(s("CM_CFOP"), sCFOP);
    if (!sv.isEmpty()) {
        // The service's own ISSQN rate on the line's base.
        const double dAliq = sv.value(s("CM_VAL_ALQ")).toDouble();
        l.DefineNumero(s("CM_ALQ_ISSQN"), dAliq);
        l.DefineCentavos(s("CM_TOT_ISSQN"), l.Centavos(s("CM_BC_ISSQN")).Percentual(dAliq));
    }
    m_prep.GravaServico(l);
    return iChave;
}

// The document's link to one source of its invoice, the other source -1.
void VinculaGeraNFCe(TPrepNFe& prep, int iCodFatura, const TEntradaLoteNFe& e)
{
    Sql::Consulta(prep.Db(), s("INSERT INTO TAB_CTR_NFCE (CM_COD_DANFE, CM_COD_FATURA, CM_COD_OS, CM_COD_VND) VALUES (?, ?, ?, ?)"),
                  {prep.iCodDanfeCriada, iCodFatura, e.bOS ? e.iCodigo : -1, e.bOS ? -1 : e.iCodigo});
}

// The invoice's own discount added to the lines' (their own and their sources' shares), by value.
void DescontoGeraNFCe(TPrepNFe& prep, int iCodFatura)
{
    const TCentavos vFatura = FonteNFe::Le(prep.Db(), TTipoFonteNFe::Fatura, iCodFatura, false).vDesconto;
    if (vFatura.Positivo()) {
        // The totals once after the spread, not after every line's post.
        prep.bAdiaTotais = true;
        const auto volta = qScopeGuard([&] { prep.bAdiaTotais = false; });
        // Lines of no value take no share (the spread says so).
        prep.Totais().DistribuiValor(s("CM_TOT_DESCONTO"), vFatura, true);
    }
    prep.Totais().CalcTotaisNFE();
}

bool GeraGeraNFCe(TPrepNFe& prep, const QString& sLista, bool bProd, bool bServ, int iSelCli, int iCodFatura, const QString& sInfoDest)
{
    const QSqlDatabase db = prep.Db();
    TUnitOfWork uow(db);
    // The invoice's row held for the whole unit: a second station making this invoice's NFC-e at
    // the same moment waits here (or is refused), and then finds the link the first one wrote.
    if (iCodFatura > 0) {
        FonteNFe::Reserva(db, TTipoFonteNFe::Fatura, iCodFatura);
        if (Sql::Primeiro(db, s("SELECT COUNT(*) FROM TAB_CTR_NFCE WHERE CM_COD_FATURA = ?"), {iCodFatura}).toInt() > 0) {
            prep.Mensagens().Aviso(s("Essa fatura já possui uma NFC-e. Clique em NFC-e novamente para abri-la."), kAviso);
            return false;
        }
    }

    const QVariant vUltima = Sql::Primeiro(db, s("SELECT MAX(CM_COD_DANFE) FROM TAB_CAB_DANFE WHERE TRIM(CM_MOD_ELO) = ?"), {s("65")});
    QString sSerie;
    if (vUltima.isValid() && !vUltima.isNull())
        sSerie = Sql::Primeiro(db, s("SELECT CM_SER_IE FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {vUltima}).toString().trimmed();
    const QString sAmbiente = Sql::Primeiro(db, s("SELECT FIRST 1 CM_TIP_AMB_NFCE FROM TAB_NFE_CFG ORDER BY CM_COD_CFG")).toString().trimmed();
    const QDateTime agora = RelogioFiscal::Agora(prep.Principal());

    // The NFC-e takes no insert defaults: every column its header starts with is set here.
    TRegistroNFe& cab = prep.Documento().NovoCabecalho();
    cab.Define(s("CM_COD_CLI"), iSelCli);
    if (!sInfoDest.isEmpty())
        cab.Define(s("CM_INFO_DEST"), sInfoDest);
    cab.Define(s("CM_FOR_PGT"), 0);
    cab.Define(s("CM_COD_FOR"), -1);
    cab.Define(s("CM_DES_TINO"), 1);
    cab.Define(s("CM_FORMATO_DANFE"), 5);
    cab.Define(s("CM_IND_PRES"), 1);
    cab.Define(s("CM_TIP_EMI"), 1);
    cab.Define(s("CM_SER_IE"), sSerie.isEmpty() ? s("1") : sSerie);
    // 1 production, 2 homologation: a setting that is neither never sends to production.
    cab.Define(s("CM_TIP_AMB"), sAmbiente == s("1") ? 1 : 2);
    cab.Define(s("CM_DAT_EMI"), agora.date());
    cab.Define(s("CM_NOVO_HORA_EMI"), agora.time());
    cab.Define(s("CM_MOD_ELO"), s("65"));
    cab.Define(s("CM_CALC_PADRAO"), s("S"));
    if (!prep.GravaCabecalho())
        return false;
    prep.Abre(prep.iCodDanfeCriada);

    prep.bPermiteInsert = true;
    GeraNFeProduto::GeraLinhasLista(prep, LeListaLoteNFe(sLista), bProd, [&](const TEntradaLoteNFe& e) {
        VinculaGeraNFCe(prep, iCodFatura, e);
        if (e.bOS)
            AdcionaOSNFCe(prep, e.iCodigo, bProd, bServ);
        else
            AdcionaVendaNFCe(prep, e.iCodigo);
    });
    DescontoGeraNFCe(prep, iCodFatura);
    // After the discount: the payments declared are the share the note's total takes.
    CarregaPgtFatura(prep, iCodFatura);
    uow.Confirma();
    return true;
}

} // namespace

QString DevolveFormaPgtNFCE(TPrepNFe& prep, const QString& sTipPgt, int iCodCard)
{
    return FormaGeraNFCe(prep.Db(), sTipPgt, iCodCard).sCodigo;
}

void AdcionaOSNFCe(TPrepNFe& prep, int iCodOS, bool bProd, bool bServ)
{
    GeraNFeProduto::AdicionaLinhas(prep, [&] {
        TUnitOfWork uow(prep.Db());
        prep.bPermiteInsert = true;
        TFonteGeraNFCe(prep).Ordem(iCodOS, bProd, bServ);
        uow.Confirma();
    });
}

void AdcionaVendaNFCe(TPrepNFe& prep, int iCodVnd)
{
    GeraNFeProduto::AdicionaLinhas(prep, [&] {
        TUnitOfWork uow(prep.Db());
        prep.bPermiteInsert = true;
        TFonteGeraNFCe(prep).Venda(iCodVnd);
        uow.Confirma();
    });
}

void CarregaPgtFatura(TPrepNFe& prep, int iCodFatura)
{
    const QSqlDatabase db = prep.Db();
    TUnitOfWork uow(db);
    const int iCodDanfe = prep.Documento().CodDanfe();
    const TFonteNFe fatura = FonteNFe::Le(db, TTipoFonteNFe::Fatura, iCodFatura);
    // Each form's payment as the shop kept it: the change comes off the cash; what one cash group
    // cannot give up, the next one does. A cash row keeps the change it gave (with that of cash
    // groups left with nothing), so the note declares the cash tendered.
    struct TPgtGeraNFCe {
        const TPagamentoFonteNFe* g;
        TFormaGeraNFCe forma;
        TCentavos vValor, vTroco;
    };
    std::vector<TPgtGeraNFCe> pgts;
    TCentavos vTroco = fatura.vTroco;
    TCentavos vTrocoSemLinha;
    for (const TPagamentoFonteNFe& g : fatura.pagamentos) {
        TPgtGeraNFCe p{&g, FormaGeraNFCe(db, g.sTipo, g.vCodCard), g.vValor, {}};
        if (p.forma.sCodigo == s("01")) {
            const TCentavos vTira = std::min(std::max(p.vValor, TCentavos()), vTroco);
            p.vValor -= vTroco;
            vTroco -= vTira;
            vTrocoSemLinha += vTira;
            if (p.vValor.Positivo() && vTrocoSemLinha.Positivo()) {
                p.vTroco = vTrocoSemLinha;
                vTrocoSemLinha = TCentavos();
            }
        }
        // Nothing paid by this form: no row, and the note is made all the same.
        if (p.vValor.Positivo())
            pgts.push_back(p);
    }
    // The note may take only part of the invoice (the labour on an NFS-e): it declares the share
    // of each payment its total takes, the change staying with the cash that gave it.
    std::vector<TCentavos> pagos;
    for (const TPgtGeraNFCe& p : pgts)
        pagos.push_back(p.vValor);
    const std::vector<TCentavos> partes = PagamentosNota::Parte(prep.Documento().Cabecalho().Centavos(s("CM_TOT_NF")), pagos);
    TCentavos vTrocoPendente;
    int iParcela = 0;
    for (size_t i = 0; i < pgts.size(); ++i) {
        const TPgtGeraNFCe& p = pgts[i];
        const TCentavos vValor = partes[i];
        vTrocoPendente += p.vTroco;
        if (!vValor.Positivo())
            continue;
        QVariant vTrocoLinha;
        if (p.forma.sCodigo == s("01") && vTrocoPendente.Positivo()) {
            vTrocoLinha = vTrocoPendente.ParaColuna();
            vTrocoPendente = TCentavos();
        }
        const TPagamentoFonteNFe& g = *p.g;
        const TFormaGeraNFCe& forma = p.forma;
        QVariant vBandeira, vCnpj, vAut, vIntegra;
        if (forma.sCodigo == s("03") || forma.sCodigo == s("04") || forma.sCodigo == s("17")) {
            const QVariantMap bnd =
                forma.iCodBnd <= 0 ? QVariantMap()
                                   : Sql::PrimeiraLinha(db, s("SELECT CM_BND_NFCE, CM_CNPJ_CRED FROM TAB_CAD_BND WHERE CM_COD_BND = ?"),
                                                        {forma.iCodBnd});
            if (!bnd.isEmpty()) {
                vBandeira = bnd.value(s("CM_BND_NFCE"));
                vCnpj = bnd.value(s("CM_CNPJ_CRED"));
            }
            vAut = g.vAutorizacao;
            vIntegra = 2;
        }
        const int iCod = prep.Principal().Incrementa(s("TAB_PGTS_NFE"), s("CM_COD_PGT_NFE"));
        if (iCod <= 0)
            throw TErroBanco(s("Não foi possível salvar o registro. Tente novamente."));
        // An instalment keeps its due date (the NF-e's dup) and its number among them.
        QVariant vVencimento, vParcela;
        if (g.dVencimento.isValid()) {
            vVencimento = g.dVencimento;
            vParcela = QStringLiteral("%1").arg(++iParcela, 3, 10, QLatin1Char('0'));
        }
        Sql::Consulta(db,
                      s("INSERT INTO TAB_PGTS_NFE (CM_COD_PGT_NFE, CM_COD_DANFE, CM_VAL_PGT, CM_FORMA, CM_BANDEIRA, CM_CNPJ_CRED, "
                        "CM_NUM_AUT, CM_INTEGRA_PGT, CM_VAL_TROCO, CM_DES_PGT, CM_DAT_VENC, CM_PAR_CEL) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {iCod, iCodDanfe, vValor.ParaColuna(), forma.sCodigo, vBandeira, vCnpj, vAut, vIntegra, vTrocoLinha,
                       forma.sDescricao.isEmpty() ? QVariant() : QVariant(forma.sDescricao), vVencimento, vParcela});
    }
    uow.Confirma();
}

bool GeraLoteNFCe(TPrepNFe& prep, const QString& sLista, bool bProd, bool bServ, int iSelCli, int iCodFatura)
{
    prep.bNFCe = true;
    prep.iCodCli = iSelCli;
    // Asked before anything is written: no transaction waits on the user. Missing NFC-e defaults
    // are offered once (over the window, when there is one) before the lines take them.
    prep.CarregaPadrao();
    QString sInfoDest;
    // A customer whose CNPJ the NFC-e may not name (a contributor, who takes the NF-e) is never
    // named on it: the clerk is told so and chooses between an NFC-e without a recipient and none
    // at all (to issue the NF-e instead).
    if (DestinatarioNFCe::ClienteLevaNFe(prep.Db(), iSelCli, RelogioFiscal::Hoje(prep.Principal()))) {
        if (!prep.Mensagens().Pergunta(DestinatarioNFCe::kSemCNPJNaGeracao, kPergunta))
            return false;
        sInfoDest = s("N");
    } else if (iSelCli > 1)
        sInfoDest = prep.Mensagens().Pergunta(s("Deseja identificar o destinatário da NFC-e?"), kPergunta) ? s("S") : s("N");
    return GeraNFeComum::GeraDocumento(prep, s("Não foi possível preparar a NFC-e. Nada foi gravado."), [&] {
        return GeraGeraNFCe(prep, sLista, bProd, bServ, iSelCli, iCodFatura, sInfoDest);
    });
}
