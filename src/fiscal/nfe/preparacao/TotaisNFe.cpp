#include "fiscal/nfe/preparacao/TotaisNFe.h"

#include "core/Mensagens.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"

#include <QHash>
#include <QMap>
#include <QStringList>

#include <algorithm>

namespace {

// The line columns the totals sum.
const QStringList kSomasTotaisNFe = {
    QStringLiteral("CM_BC_ICMS"),        QStringLiteral("CM_TOT_ICMS"),         QStringLiteral("CM_BC_ICMS_ST"),
    QStringLiteral("CM_TOT_ICMS_ST"),    QStringLiteral("CM_VAL_DESO_ICMS"),    QStringLiteral("CM_BC_IPI"),
    QStringLiteral("CM_TOT_IPI"),        QStringLiteral("CM_TOT_II"),           QStringLiteral("CM_TOT_PIS"),
    QStringLiteral("CM_TOT_COFINS"),     QStringLiteral("CM_BC_ISSQN"),         QStringLiteral("CM_TOT_ISSQN"),
    QStringLiteral("CM_VAL_DEDU_SV"),    QStringLiteral("CM_VAL_OUTRO_SV"),     QStringLiteral("CM_DESC_INCOND_SV"),
    QStringLiteral("CM_DESC_COND_SV"),   QStringLiteral("CM_VAL_ISS_RET_SV"),   QStringLiteral("CM_VAL_TOT"),
    QStringLiteral("CM_TOT_FRETE"),      QStringLiteral("CM_TOT_SEGURO"),       QStringLiteral("CM_TOT_OUTRAS"),
    QStringLiteral("CM_TOT_DESCONTO"),   QStringLiteral("CM_TOT_PART_DEST_INTER"), QStringLiteral("CM_TOT_PART_ORIG_INTER"),
    QStringLiteral("CM_TOT_FCP_INTER"),
};

// The fuels whose interstate sharing stays in the header's totals.
const QStringList kCombustiveisTotaisNFe = {
    QStringLiteral("820101001"), QStringLiteral("820101010"), QStringLiteral("810102001"), QStringLiteral("810102004"),
    QStringLiteral("810102002"), QStringLiteral("810102003"), QStringLiteral("810101002"), QStringLiteral("810101001"),
    QStringLiteral("810101003"), QStringLiteral("220101003"), QStringLiteral("220101004"), QStringLiteral("220101002"),
    QStringLiteral("220101001"), QStringLiteral("220101005"), QStringLiteral("220101006"),
};

// The lines' sums of one kind of line and one side of CM_IND_TOT.
struct TGrupoTotaisNFe {
    QString sTipo;
    bool bConta = false;
    QHash<QString, TCentavos> somas;
};

enum class TLinhasTotaisNFe { Produtos, Servicos, Todas };

class TSomasTotaisNFe {
public:
    TSomasTotaisNFe(const QSqlDatabase& db, int iCodDanfe)
    {
        QStringList colunas;
        for (const QString& c : kSomasTotaisNFe)
            colunas << QStringLiteral("SUM(%1)").arg(c);
        const QString sConta = QStringLiteral("CASE WHEN CM_IND_TOT = 1 THEN 1 ELSE 0 END");
        QSqlQuery q = Sql::Consulta(db,
                                    QStringLiteral("SELECT CM_PC_SV, %1, %2 FROM TAB_ITEM_DANFE WHERE CM_COD_DANFE = ? "
                                                   "GROUP BY CM_PC_SV, %1")
                                        .arg(sConta, colunas.join(QStringLiteral(", "))),
                                    {iCodDanfe});
        while (q.next()) {
            TGrupoTotaisNFe g;
            g.sTipo = q.value(0).toString().trimmed();
            g.bConta = q.value(1).toInt() == 1;
            for (int i = 0; i < kSomasTotaisNFe.size(); ++i)
                g.somas.insert(kSomasTotaisNFe.at(i), TCentavos::DeColuna(q.value(i + 2)));
            m_grupos.push_back(g);
        }
    }

    // The sum of a column over the lines of a kind, only those counted in the total when bConta.
    TCentavos Soma(const QString& sColuna, TLinhasTotaisNFe linhas, bool bConta) const
    {
        TCentavos v;
        for (const TGrupoTotaisNFe& g : m_grupos) {
            if (linhas == TLinhasTotaisNFe::Produtos && g.sTipo != kLinhaProduto)
                continue;
            if (linhas == TLinhasTotaisNFe::Servicos && g.sTipo != kLinhaServico)
                continue;
            if (bConta && !g.bConta)
                continue;
            v += g.somas.value(sColuna);
        }
        return v;
    }

private:
    std::vector<TGrupoTotaisNFe> m_grupos;
};

} // namespace

QString TTotaisNFe::PalavraDistribuicao(const QString& sColuna)
{
    if (sColuna == QLatin1String("CM_TOT_FRETE"))
        return QStringLiteral("FRETE");
    if (sColuna == QLatin1String("CM_TOT_SEGURO"))
        return QStringLiteral("SEGURO");
    if (sColuna == QLatin1String("CM_TOT_DESCONTO"))
        return QStringLiteral("DESCONTO");
    if (sColuna == QLatin1String("CM_TOT_OUTRAS"))
        return QStringLiteral("OUTROS");
    return {};
}

void TTotaisNFe::CalcTotaisNFE()
{
    TRegistroNFe& cab = m_prep.Documento().Cabecalho();
    if (m_prep.Documento().CodDanfe() <= 0)
        return;
    const QMap<QString, TCentavos> totais = TotaisDasLinhas();
    for (auto it = totais.cbegin(); it != totais.cend(); ++it)
        cab.DefineCentavos(it.key(), it.value());
    cab.Grava();
}

QMap<QString, TCentavos> TTotaisNFe::TotaisDasLinhas()
{
    TDocumentoNFe& doc = m_prep.Documento();
    const TRegistroNFe& cab = doc.Cabecalho();
    QMap<QString, TCentavos> t;
    if (doc.CodDanfe() <= 0)
        return t;
    const bool bNFCe = doc.NFCe();
    const TSomasTotaisNFe somas(doc.Db(), doc.CodDanfe());
    using L = TLinhasTotaisNFe;

    TCentavos vBaseICMS = somas.Soma(QStringLiteral("CM_BC_ICMS"), L::Produtos, true);
    TCentavos vICMS = somas.Soma(QStringLiteral("CM_TOT_ICMS"), L::Produtos, true);
    const TCentavos vDeso = somas.Soma(QStringLiteral("CM_VAL_DESO_ICMS"), L::Produtos, true);
    const TCentavos vPisProd = somas.Soma(QStringLiteral("CM_TOT_PIS"), L::Produtos, true);
    const TCentavos vCofinsProd = somas.Soma(QStringLiteral("CM_TOT_COFINS"), L::Produtos, true);
    const TCentavos vPisSv = somas.Soma(QStringLiteral("CM_TOT_PIS"), L::Servicos, true);
    const TCentavos vCofinsSv = somas.Soma(QStringLiteral("CM_TOT_COFINS"), L::Servicos, true);
    const TCentavos vProdutos = somas.Soma(QStringLiteral("CM_VAL_TOT"), L::Produtos, true);
    const TCentavos vServicos = somas.Soma(QStringLiteral("CM_VAL_TOT"), L::Servicos, false);
    const TCentavos vSeguro = somas.Soma(QStringLiteral("CM_TOT_SEGURO"), L::Todas, true);
    const TCentavos vOutras = somas.Soma(QStringLiteral("CM_TOT_OUTRAS"), L::Todas, true);
    const TCentavos vDesconto = somas.Soma(QStringLiteral("CM_TOT_DESCONTO"), L::Todas, false);

    int iCodCli = cab.Inteiro(QStringLiteral("CM_COD_CLI"));
    if (iCodCli <= 0)
        iCodCli = m_prep.iCodCli;
    if (iCodCli > 0) {
        const QString sIsento =
            Sql::Primeiro(doc.Db(), QStringLiteral("SELECT CM_ISE_NTO FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {iCodCli}).toString();
        if (sIsento.trimmed() == QLatin1String("S")) {
            vBaseICMS = TCentavos();
            vICMS = TCentavos();
        }
    }

    t.insert(QStringLiteral("CM_TOT_ICMS"), vICMS);
    t.insert(QStringLiteral("CM_BASE_ICMS"), vBaseICMS);
    t.insert(QStringLiteral("CM_TOT_ISSQN"), somas.Soma(QStringLiteral("CM_TOT_ISSQN"), L::Servicos, false));
    t.insert(QStringLiteral("CM_BASE_ISSQN"), somas.Soma(QStringLiteral("CM_BC_ISSQN"), L::Servicos, false));
    t.insert(QStringLiteral("CM_TOT_SV"), vServicos);
    t.insert(QStringLiteral("CM_TOT_PROD"), vProdutos);
    // The emission carries CM_TOT_PROD_SV as the products' total: services stay out of it.
    t.insert(QStringLiteral("CM_TOT_PROD_SV"), vProdutos);
    t.insert(QStringLiteral("CM_TOT_SEGURO"), vSeguro);
    t.insert(QStringLiteral("CM_TOT_OUTROS"), vOutras);
    t.insert(QStringLiteral("CM_TOT_DESCONTO"), vDesconto);
    t.insert(QStringLiteral("CM_TOT_ICMS_DESO"), vDeso);
    t.insert(QStringLiteral("CM_VAL_PIS_SV"), vPisSv);
    t.insert(QStringLiteral("CM_VAL_COFINS_SV"), vCofinsSv);
    t.insert(QStringLiteral("CM_TOT_DEDU_SV"), somas.Soma(QStringLiteral("CM_VAL_DEDU_SV"), L::Servicos, false));
    t.insert(QStringLiteral("CM_TOT_OUTRO_SV"), somas.Soma(QStringLiteral("CM_VAL_OUTRO_SV"), L::Servicos, false));
    t.insert(QStringLiteral("CM_TOT_DESC_INCOND_SV"), somas.Soma(QStringLiteral("CM_DESC_INCOND_SV"), L::Servicos, false));
    t.insert(QStringLiteral("CM_TOT_DESC_COND_SV"), somas.Soma(QStringLiteral("CM_DESC_COND_SV"), L::Servicos, false));
    t.insert(QStringLiteral("CM_TOT_ISS_RET"), somas.Soma(QStringLiteral("CM_VAL_ISS_RET_SV"), L::Servicos, false));

    if (bNFCe) {
        // An NFC-e carries no freight, IPI, ST, import tax or interstate sharing.
        t.insert(QStringLiteral("CM_TOT_NF"), vProdutos + vServicos + vSeguro + vOutras - (vDesconto + vDeso));
        t.insert(QStringLiteral("CM_TOT_FRETE"), TCentavos());
        t.insert(QStringLiteral("CM_VAL_PIS"), vPisProd + vPisSv);
        t.insert(QStringLiteral("CM_VAL_COFINS"), vCofinsProd + vCofinsSv);
        return t;
    }
    const TCentavos vFrete = somas.Soma(QStringLiteral("CM_TOT_FRETE"), L::Todas, true);
    const TCentavos vII = somas.Soma(QStringLiteral("CM_TOT_II"), L::Produtos, true);
    const TCentavos vIPI = somas.Soma(QStringLiteral("CM_TOT_IPI"), L::Produtos, true);
    const TCentavos vST = somas.Soma(QStringLiteral("CM_TOT_ICMS_ST"), L::Todas, true);
    TCentavos vDest = somas.Soma(QStringLiteral("CM_TOT_PART_DEST_INTER"), L::Todas, false);
    TCentavos vOrig = somas.Soma(QStringLiteral("CM_TOT_PART_ORIG_INTER"), L::Todas, false);
    TCentavos vFCP = somas.Soma(QStringLiteral("CM_TOT_FCP_INTER"), L::Todas, false);
    // A product with an ANP code other than the listed fuels leaves its sharing out.
    QSqlQuery q = Sql::Consulta(doc.Db(),
                                QStringLiteral("SELECT CM_COD_ANP, CM_TOT_PART_DEST_INTER, CM_TOT_PART_ORIG_INTER, CM_TOT_FCP_INTER "
                                               "FROM TAB_ITEM_DANFE WHERE CM_COD_DANFE = ? AND CM_PC_SV = ? ORDER BY CM_COD_ITE_DANFE"),
                                {doc.CodDanfe(), kLinhaProduto});
    while (q.next()) {
        const QString sANP = q.value(0).toString().trimmed();
        if (sANP.isEmpty() || kCombustiveisTotaisNFe.contains(sANP))
            continue;
        vDest -= TCentavos::DeColuna(q.value(1));
        vOrig -= TCentavos::DeColuna(q.value(2));
        vFCP -= TCentavos::DeColuna(q.value(3));
    }
    // The IPI a return gives back is part of the note's total (layout 4.00), declared as the
    // assembly declares it: on a return's lines only.
    TCentavos vIPIDevol;
    if (cab.Inteiro(QStringLiteral("CM_FIN_ALD")) == 4)
        vIPIDevol = TCentavos::DeColuna(Sql::Primeiro(doc.Db(),
                                                      QStringLiteral("SELECT SUM(CM_IPI_DEV) FROM TAB_ITEM_DANFE WHERE CM_COD_DANFE = ? "
                                                                     "AND CM_PC_SV = ?"),
                                                      {doc.CodDanfe(), kLinhaProduto}));
    t.insert(QStringLiteral("CM_TOT_NF"),
             vProdutos + vServicos + vFrete + vSeguro + vII + vIPI + vIPIDevol + vST + vOutras - (vDesconto + vDeso));
    t.insert(QStringLiteral("CM_TOT_FRETE"), vFrete);
    t.insert(QStringLiteral("CM_VAL_PIS"), vPisProd);
    t.insert(QStringLiteral("CM_VAL_COFINS"), vCofinsProd);
    // The header keeps the import tax too: the comparison before a send checks it, and a header
    // that follows its lines must agree with them.
    t.insert(QStringLiteral("CM_TOT_II"), vII);
    t.insert(QStringLiteral("CM_TOT_IPI"), vIPI);
    t.insert(QStringLiteral("CM_BASE_IPI"), somas.Soma(QStringLiteral("CM_BC_IPI"), L::Produtos, true));
    t.insert(QStringLiteral("CM_TOT_ICMS_ST"), vST);
    t.insert(QStringLiteral("CM_BASE_ICMS_ST"), somas.Soma(QStringLiteral("CM_BC_ICMS_ST"), L::Todas, true));
    t.insert(QStringLiteral("CM_TOT_ICMS_DEST_INTER"), vDest);
    t.insert(QStringLiteral("CM_TOT_ICMS_ORIG_INTER"), vOrig);
    t.insert(QStringLiteral("CM_TOT_FCP"), vFCP);
    return t;
}

bool TTotaisNFe::DistribuiValor(const QString& sColuna, TCentavos vValor, bool bSoma)
{
    TDocumentoNFe& doc = m_prep.Documento();
    const bool bNFCe = doc.NFCe();
    const QString sPalavra = PalavraDistribuicao(sColuna);
    if (sPalavra.isEmpty() || (bNFCe && sColuna == QLatin1String("CM_TOT_FRETE")))
        throw TErroProgramacao(QStringLiteral("%1 não se distribui entre as linhas").arg(sColuna));
    const QString sDoc = bNFCe ? QStringLiteral("NFC-e") : QStringLiteral("NF-e");
    if (vValor.Negativo()) {
        m_prep.Mensagens().Aviso(QString::fromUtf8("O valor de %1 não pode ser negativo.").arg(sPalavra), kAviso);
        return false;
    }
    if (!m_prep.PodeEditar())
        return false;

    // Only the lines counted in the total take a share; the others hold none (or keep theirs when
    // the share is added to what the lines hold).
    std::vector<TRegistroNFe*> contadas;
    std::vector<TCentavos> valores, limites;
    TCentavos vCabe;
    // A discount never takes a line below 0: no share above what the line is still worth.
    const bool bDesconto = sColuna == QLatin1String("CM_TOT_DESCONTO");
    for (std::vector<TRegistroNFe>* lista : {&doc.Produtos(), &doc.Servicos()})
        for (TRegistroNFe& l : *lista)
            if (l.Inteiro(QStringLiteral("CM_IND_TOT")) == 1) {
                contadas.push_back(&l);
                valores.push_back(l.Centavos(QStringLiteral("CM_VAL_TOT")));
                limites.push_back(std::max(TCentavos(), valores.back() - (bSoma ? l.Centavos(sColuna) : TCentavos())));
                if (valores.back().Positivo())
                    vCabe += limites.back();
            }
    if (!bDesconto)
        limites.clear();
    const std::vector<TCentavos> partes = Dinheiro::Rateio(vValor, valores, limites);
    if (partes.empty()) {
        m_prep.Mensagens().Aviso(QString::fromUtf8("Não há valor de produtos ou serviços na %1 para distribuir o valor de %2.")
                                     .arg(sDoc, sPalavra),
                                 kAviso);
        return false;
    }
    if (bDesconto && vValor > vCabe) {
        m_prep.Mensagens().Aviso(QString::fromUtf8("O desconto de %1 é maior que o valor dos produtos e serviços da %2 (%3).")
                                     .arg(vValor.Texto(), sDoc, vCabe.Texto()),
                                 kAviso);
        return false;
    }

    const int iCodDanfe = doc.CodDanfe();
    try {
        TUnitOfWork uow(doc.Db());
        if (!bSoma)
            for (std::vector<TRegistroNFe>* lista : {&doc.Produtos(), &doc.Servicos()})
                for (TRegistroNFe& l : *lista)
                    if (l.Inteiro(QStringLiteral("CM_IND_TOT")) != 1)
                        l.DefineCentavos(sColuna, TCentavos());
        for (std::size_t i = 0; i < contadas.size(); ++i)
            contadas[i]->DefineCentavos(sColuna, partes[i] + (bSoma ? contadas[i]->Centavos(sColuna) : TCentavos()));
        for (TRegistroNFe& l : doc.Produtos())
            m_prep.GravaProduto(l);
        for (TRegistroNFe& l : doc.Servicos())
            m_prep.GravaServico(l);
        uow.Confirma();
    } catch (...) {
        // What the rolled-back unit left in memory is not what the database holds.
        doc.Carrega(iCodDanfe);
        throw;
    }
    return true;
}

TTotaisNFe::TRecalculo TTotaisNFe::Recalcular()
{
    const QString sDoc = m_prep.Documento().NFCe() ? QStringLiteral("NFC-e") : QStringLiteral("NF-e");
    if (!m_prep.Mensagens().Pergunta(QStringLiteral("Deseja recalcular os valores da %1?").arg(sDoc), kPergunta))
        return TRecalculo::Desistiu;
    if (!m_prep.PodeEditar())
        return TRecalculo::Recusado;
    CalcTotaisNFE();
    m_prep.Mensagens().Informacao(QStringLiteral("Valores da %1 recalculados.").arg(sDoc), kInformacao);
    return TRecalculo::Feito;
}

bool TTotaisNFe::AplicaValor(const QString& sColuna, TCentavos vValor)
{
    const QString sDoc = m_prep.Documento().NFCe() ? QStringLiteral("NFC-e") : QStringLiteral("NF-e");
    const QString sPalavra = PalavraDistribuicao(sColuna);
    const QString sPergunta = QString::fromUtf8("O valor de %1 atual, se existir, será substituído.\n"
                                                "Deseja distribuir o valor informado de %1 entre os produtos e serviços da %2?")
                                  .arg(sPalavra, sDoc);
    if (!m_prep.Mensagens().Pergunta(sPergunta, kPergunta))
        return false;
    if (!DistribuiValor(sColuna, vValor))
        return false;
    CalcTotaisNFE();
    m_prep.Mensagens().Informacao(QStringLiteral("O valor de %1 foi aplicado. Valores da %2 recalculados.").arg(sPalavra, sDoc),
                                  kInformacao);
    return true;
}
