#include "services/InsumosSv.h"

#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QSqlQuery>

namespace {
// The widths of TAB_INSUMO_SV's texts: longer texts are cut, so a loose supply is never refused
// by the engine after the user typed it.
constexpr int kTamDescricao = 120;
constexpr int kTamCodigo = 50;
constexpr int kTamUnid = 2;

QString limpo(const QString& t, int tamanho)
{
    return Texto::RemoveAcentos(t).toUpper().left(tamanho);
}
} // namespace

TInsumosSv::TInsumosSv(TDMPrincipal& principal, QObject* parent) : QObject(parent), m_p(principal) {}

void TInsumosSv::Carrega(int iCodSv)
{
    m_iCodSv = iCodSv > 0 ? iCodSv : 0;
    m_linhas.clear();
    if (m_iCodSv <= 0)
        return;
    // Registered rows first, with the product's current texts (the row's own when the product is
    // gone), then the loose ones.
    QSqlQuery q(m_p.DBAUTO());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral(
        "SELECT I.CM_COD_INSUMO_SV, I.CM_COD_EST, I.CM_QTD, COALESCE(P.CM_UNI_DAD, I.CM_UNID), "
        "COALESCE(P.CM_COD_AUT, I.CM_CODIGO), P.CM_COD_FOR, COALESCE(P.CM_DES_PROD, I.CM_DESCRICAO), "
        "CASE WHEN I.CM_COD_EST > 0 THEN 0 ELSE 1 END AS PARTE "
        "FROM TAB_INSUMO_SV I LEFT JOIN TAB_CAD_PROD P ON P.CM_COD_EST = I.CM_COD_EST AND I.CM_COD_EST > 0 "
        "WHERE I.CM_COD_SV = :SV ORDER BY 8, I.CM_COD_INSUMO_SV"));
    q.bindValue(QStringLiteral(":SV"), m_iCodSv);
    Executa(q);
    while (q.next()) {
        TLinha l;
        l.iCodInsumo = q.value(0).toInt();
        l.iCodEst = q.value(1).toInt() > 0 ? q.value(1).toInt() : -1;
        l.dQtd = q.value(2).toDouble();
        l.sUnid = q.value(3).toString();
        l.sCodigo = q.value(4).toString();
        l.sCodFab = l.iCodEst > 0 ? q.value(5).toString() : QString();
        l.sDescricao = q.value(6).toString();
        m_linhas.append(l);
    }
}

bool TInsumosSv::guarda()
{
    if (ServicoPendente && ServicoPendente()) {
        m_p.Mensagens().Aviso(s("Salve ou cancele as alterações no cadastro de serviços antes de utilizar essa função."),
                              kAviso);
        return false;
    }
    if (m_iCodSv <= 0) {
        m_p.Mensagens().Aviso(s("Nenhum serviço selecionado para utilizar essa função."), kAviso);
        return false;
    }
    return true;
}

void TInsumosSv::mudou()
{
    Carrega(m_iCodSv);
    if (AposMudar)
        AposMudar();
}

bool TInsumosSv::IncluiInsumoSV(int iCodEst, const QString& sDescricao, const QString& sCodigo, const QString& sUnid,
                                double dQtd)
{
    // No rows under a service without a key.
    if (m_iCodSv <= 0)
        return false;
    QString desc = sDescricao, codigo = sCodigo, unid = sUnid;
    if (iCodEst > 0) {
        QSqlQuery q(m_p.DBAUTO());
        q.prepare(QStringLiteral("SELECT CM_DES_PROD, CM_UNI_DAD, CM_COD_AUT FROM TAB_CAD_PROD WHERE CM_COD_EST = :EST"));
        q.bindValue(QStringLiteral(":EST"), iCodEst);
        Executa(q);
        if (!q.next())
            return false;
        desc = q.value(0).toString();
        unid = q.value(1).toString();
        codigo = q.value(2).toString();
    } else {
        iCodEst = -1;
    }
    const int chave = m_p.InsereIncrementa(
        QStringLiteral("TAB_INSUMO_SV"), QStringLiteral("CM_COD_INSUMO_SV"),
        QStringLiteral("INSERT INTO TAB_INSUMO_SV (CM_COD_INSUMO_SV, CM_COD_SV, CM_COD_EST, CM_QTD, CM_UNID, CM_CODIGO, "
                       "CM_DESCRICAO) VALUES (:CHAVE, :SV, :EST, :QTD, :UNID, :CODIGO, :DESCRICAO)"),
        {{QStringLiteral("SV"), m_iCodSv},
         {QStringLiteral("EST"), iCodEst},
         {QStringLiteral("QTD"), dQtd},
         {QStringLiteral("UNID"), limpo(unid, kTamUnid)},
         {QStringLiteral("CODIGO"), limpo(codigo, kTamCodigo)},
         {QStringLiteral("DESCRICAO"), limpo(desc, kTamDescricao)}});
    if (chave <= 0) {
        m_p.Mensagens().Aviso(s("Não foi possível salvar o registro. Tente novamente."), kAviso);
        return false;
    }
    mudou();
    return true;
}

bool TInsumosSv::AdicionaDoCadastro()
{
    if (!guarda())
        return false;
    const std::optional<TProdutoEscolhido> e = PesquisaInsumo ? PesquisaInsumo().Escolha<TProdutoEscolhido>() : std::nullopt;
    if (!e || e->iCodEst <= 0)
        return false;
    return IncluiInsumoSV(e->iCodEst, {}, {}, {}, Texto::StrToFloat(e->sQtd));
}

bool TInsumosSv::AdicionaAvulso()
{
    if (!guarda())
        return false;
    TDMPrincipal::TAlvoQtd alvo;
    alvo.bGeral = true;
    if (!m_p.InformaQtd(alvo))
        return false;
    const double dQtd = Texto::StrToFloat(m_p.sQtdInseri);
    QString desc, unid, codigo;
    // Any box left with Esc ends it: nothing is added and nothing is told.
    if (PedeTexto && (!PedeTexto(s("Informe a descrição"), desc) || !PedeTexto(s("Informe a unidade"), unid)
                      || !PedeTexto(s("Informe o código"), codigo)))
        return false;
    if (desc.trimmed().isEmpty()) {
        m_p.Mensagens().Aviso(s("A descrição do insumo deve ser informada."), kAviso);
        return false;
    }
    return IncluiInsumoSV(-1, desc, codigo, unid, dQtd);
}

bool TInsumosSv::AlteraQtd(int linha)
{
    if (!guarda())
        return false;
    if (linha < 0 || linha >= m_linhas.size()) {
        m_p.Mensagens().Aviso(s("Nenhum insumo selecionado para ser alterado."), kAviso);
        return false;
    }
    TDMPrincipal::TAlvoQtd alvo;
    alvo.bGeral = true;
    if (!m_p.InformaQtd(alvo))
        return false;
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("UPDATE TAB_INSUMO_SV SET CM_QTD = :QTD WHERE CM_COD_INSUMO_SV = :CHAVE"));
    q.bindValue(QStringLiteral(":QTD"), Texto::StrToFloat(m_p.sQtdInseri));
    q.bindValue(QStringLiteral(":CHAVE"), m_linhas.at(linha).iCodInsumo);
    Executa(q);
    mudou();
    m_p.Mensagens().Informacao(s("A quantidade foi alterada."), s("Informação"));
    return true;
}

bool TInsumosSv::Apaga(int linha)
{
    if (!guarda())
        return false;
    if (linha < 0 || linha >= m_linhas.size()) {
        m_p.Mensagens().Aviso(s("Nenhum insumo a ser apagado da relação."), kAviso);
        return false;
    }
    if (!m_p.Mensagens().Pergunta(s("Deseja apagar o insumo selecionado?"), QStringLiteral("Pergunta")))
        return false;
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("DELETE FROM TAB_INSUMO_SV WHERE CM_COD_INSUMO_SV = :CHAVE"));
    q.bindValue(QStringLiteral(":CHAVE"), m_linhas.at(linha).iCodInsumo);
    Executa(q);
    mudou();
    m_p.Mensagens().Informacao(s("O insumo foi apagado da relação."), s("Informação"));
    return true;
}

double TInsumosSv::TotalInsumos()
{
    m_p.AbreCfgGer();
    const QString sValor = m_p.QryCfgGer.Texto(QStringLiteral("CM_VALOR_INSUMO")).trimmed().toUpper();
    QSqlQuery q(m_p.DBAUTO());
    if (sValor == QLatin1String("MEDIACUSTO") || sValor == QLatin1String("MEDIACOMPRA"))
        q.prepare(QStringLiteral("SELECT %1 FROM CALC_PROD_PONDERADA(:EST)")
                      .arg(sValor == QLatin1String("MEDIACUSTO") ? QStringLiteral("CUSTO") : QStringLiteral("COMPRA")));
    else
        q.prepare(QStringLiteral("SELECT %1 FROM TAB_CAD_PROD WHERE CM_COD_EST = :EST")
                      .arg(sValor == QLatin1String("COMPRA") ? QStringLiteral("CM_VAL_CMP") : QStringLiteral("CM_VAL_CUST")));
    double total = 0;
    for (const TLinha& l : std::as_const(m_linhas)) {
        if (l.iCodEst <= 0)
            continue;
        q.bindValue(QStringLiteral(":EST"), l.iCodEst);
        Executa(q);
        if (q.next())
            total += q.value(0).toDouble();
        q.finish();
    }
    return total;
}
