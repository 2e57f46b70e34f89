#include "sales/DetProdVenda.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "context/DMPrincipal.h"

#include <QDialog>
#include <QSqlQuery>

TDetProdVenda::TDetProdVenda(TDMPrincipal& principal, int iCodVnd) : m_p(principal), m_iCodVnd(iCodVnd)
{
    AbreFornecedores = [this]() { return TFornecedores::Escolhe(m_p, nullptr); };
}

void TDetProdVenda::Abre()
{
    m_linhas.clear();
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT I.CM_COD_ITE_VND, I.CM_COD_EST, I.CM_QTD_ITE, I.CM_UNI_ADE, I.CM_COD_ITE, I.CM_DES_ITE, "
                                               "I.CM_VAL_UNI, I.CM_VAL_TOT, I.CM_NUM_NF, I.CM_VAL_CMP, I.CM_TOT_CMP, I.CM_COD_FOR, F.CM_RAZ_SOC "
                                               "FROM TAB_ITE_VND I LEFT JOIN TAB_CAD_FOR F ON F.CM_COD_FOR = I.CM_COD_FOR AND I.CM_COD_FOR > 0 "
                                               "WHERE I.CM_COD_VND = ? ORDER BY I.CM_COD_ITE_VND"),
                                {m_iCodVnd});
    while (q.next()) {
        TLinha l;
        l.iCodIte = q.value(0).toInt();
        l.iCodEst = q.value(1).isNull() ? -1 : q.value(1).toInt();
        l.dQtd = q.value(2).toDouble();
        l.sUnid = q.value(3).toString().trimmed();
        l.sCodigo = q.value(4).toString().trimmed();
        l.sDescr = q.value(5).toString().trimmed();
        l.unit = TCentavos::DeColuna(q.value(6));
        l.total = TCentavos::DeColuna(q.value(7));
        l.sNumNF = q.value(8).toString().trimmed();
        l.valCmp = TCentavos::DeColuna(q.value(9));
        l.totCmp = TCentavos::DeColuna(q.value(10));
        l.iCodFor = q.value(11).isNull() ? -1 : q.value(11).toInt();
        l.sFornecedor = q.value(12).toString().trimmed();
        m_linhas.append(l);
    }
}

const TDetProdVenda::TLinha* TDetProdVenda::linha(int iCodIte) const
{
    for (const TLinha& l : m_linhas)
        if (l.iCodIte == iCodIte)
            return &l;
    return nullptr;
}

bool TDetProdVenda::GravaCompra(int iCodIte, const QString& sNumNF, TCentavos valCmp)
{
    const TLinha* l = linha(iCodIte);
    if (!l)
        return false;
    TCentavos val = valCmp, tot;
    if (!val.Positivo()) {
        val = TCentavos();
    } else if (l->iCodEst <= 0) {
        tot = val.Vezes(l->dQtd);
    } else {
        m_p.Mensagens().Aviso(s("Você não pode informar o valor de compra para produtos cadastrados no estoque."), QStringLiteral("AVISO"));
        val = TCentavos();
    }
    try {
        ExecutaComando(m_p.DBAUTO(),
                       QStringLiteral("UPDATE TAB_ITE_VND SET CM_NUM_NF = ?, CM_VAL_CMP = ?, CM_TOT_CMP = ? WHERE CM_COD_ITE_VND = ?"),
                       {sNumNF.trimmed().left(15), val.ParaColuna(), tot.ParaColuna(), iCodIte});
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return false;
    }
    Abre();
    return true;
}

bool TDetProdVenda::DefineFornecedor(int iCodIte)
{
    if (!linha(iCodIte)) {
        m_p.Mensagens().Aviso(s("Nenhum produto selecionado para definir o fornecedor."), kAviso);
        return false;
    }
    const std::optional<TFornecedorEscolhido> f = AbreFornecedores ? AbreFornecedores() : std::nullopt;
    if (!f || f->iCodFor <= 0)
        return false;
    try {
        ExecutaComando(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_ITE_VND SET CM_COD_FOR = ? WHERE CM_COD_ITE_VND = ?"), {f->iCodFor, iCodIte});
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return false;
    }
    Abre();
    return true;
}

bool TDetProdVenda::RemoveFornecedor(int iCodIte)
{
    const TLinha* l = linha(iCodIte);
    if (!l) {
        m_p.Mensagens().Aviso(s("Nenhum produto selecionado para definir o fornecedor."), kAviso);
        return false;
    }
    if (l->iCodFor <= 0) {
        m_p.Mensagens().Aviso(s("Produto selecionado não está com o fornecedor definido."), kAviso);
        return false;
    }
    if (!m_p.Mensagens().Pergunta(s("Deseja remover o fornecedor do produto selecionado?"), kPergunta))
        return false;
    try {
        ExecutaComando(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_ITE_VND SET CM_COD_FOR = -1 WHERE CM_COD_ITE_VND = ?"), {iCodIte});
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return false;
    }
    Abre();
    return true;
}
