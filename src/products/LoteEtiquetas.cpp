#include "products/LoteEtiquetas.h"

#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "products/Etiquetas.h"
#include "context/DMPrincipal.h"

#include "database/Sql.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

TLoteEtiquetas::TLoteEtiquetas(TDMPrincipal& principal) : m_p(principal), m_sEstacao(principal.NomePCImpCaixa()) {}

int TLoteEtiquetas::Inteiro(double dQtd)
{
    QString t = Texto::FormatFloat(s("##0.00"), dQtd);
    t.chop(3);
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok ? n : 1;
}

void TLoteEtiquetas::CarregaEntrada(int iCodNf)
{
    TUnitOfWork uow(m_p.DBAUTO());
    Sql::Consulta(m_p.DBAUTO(), s("DELETE FROM TAB_AUX_IMP_ETQ WHERE CM_ESTACAO = ?"), {m_sEstacao});
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), s("SELECT CM_COD_EST, CM_QTD_PEC FROM TAB_ITE_NF WHERE CM_COD_NF = ? ORDER BY CM_COD_ITE"), {iCodNf});
    QList<QPair<int, int>> itens;
    while (q.next())
        itens.append({q.value(0).toInt(), Inteiro(q.value(1).toDouble())});
    for (const auto& [iCodEst, iQtd] : itens) {
        const int chave = m_p.Incrementa(s("TAB_AUX_IMP_ETQ"), s("CM_COD_AUT"));
        if (chave <= 0)
            throw TErroBanco(s("Não foi possível salvar o registro. Tente novamente."));
        Sql::Consulta(m_p.DBAUTO(), s("INSERT INTO TAB_AUX_IMP_ETQ (CM_COD_AUT, CM_COD_EST, CM_QTD_IMP, CM_IMP_ESS, CM_ESTACAO) "
                               "VALUES (?, ?, ?, 'S', ?)"),
                             {chave, iCodEst, iQtd, m_sEstacao});
    }
    uow.Confirma();
}

void TLoteEtiquetas::CarregaProdutos(const QList<int>& produtos, int iQtd)
{
    TUnitOfWork uow(m_p.DBAUTO());
    Sql::Consulta(m_p.DBAUTO(), s("DELETE FROM TAB_AUX_IMP_ETQ WHERE CM_ESTACAO = ?"), {m_sEstacao});
    for (const int iCodEst : produtos) {
        const int chave = m_p.Incrementa(s("TAB_AUX_IMP_ETQ"), s("CM_COD_AUT"));
        if (chave <= 0)
            throw TErroBanco(s("Não foi possível salvar o registro. Tente novamente."));
        Sql::Consulta(m_p.DBAUTO(), s("INSERT INTO TAB_AUX_IMP_ETQ (CM_COD_AUT, CM_COD_EST, CM_QTD_IMP, CM_IMP_ESS, CM_ESTACAO) "
                               "VALUES (?, ?, ?, 'S', ?)"),
                             {chave, iCodEst, iQtd, m_sEstacao});
    }
    uow.Confirma();
}

QList<TLoteEtiquetas::TLinha> TLoteEtiquetas::Linhas() const
{
    QList<TLinha> r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), s("SELECT A.CM_COD_AUT, A.CM_COD_EST, A.CM_QTD_IMP, A.CM_IMP_ESS, P.CM_DES_PROD, F.CM_DES_FAB, P.CM_COD_FOR, "
          "P.CM_COD_AUT, P.CM_QTD_EST FROM TAB_AUX_IMP_ETQ A "
          "LEFT JOIN TAB_CAD_PROD P ON P.CM_COD_EST = A.CM_COD_EST "
          "LEFT JOIN TAB_CAD_FAB F ON F.CM_COD_FAB = P.CM_COD_FAB "
          "WHERE A.CM_ESTACAO = ? ORDER BY A.CM_COD_AUT"),
        {m_sEstacao});
    while (q.next()) {
        TLinha l;
        l.iCodAut = q.value(0).toInt();
        l.iCodEst = q.value(1).toInt();
        l.iQtd = q.value(2).toInt();
        l.bImprime = q.value(3).toString().trimmed().toUpper() == QLatin1String("S");
        l.sDescr = q.value(4).toString().trimmed().left(100);
        l.sFab = q.value(5).toString().trimmed();
        l.sCodFab = q.value(6).toString().trimmed();
        l.sCod = q.value(7).toString().trimmed();
        l.iEstoque = Inteiro(q.value(8).toDouble());
        r.append(l);
    }
    return r;
}

void TLoteEtiquetas::DefineQtd(int iCodAut, int iQtd)
{
    Sql::Consulta(m_p.DBAUTO(), s("UPDATE TAB_AUX_IMP_ETQ SET CM_QTD_IMP = ? WHERE CM_COD_AUT = ? AND CM_ESTACAO = ?"),
                         {iQtd, iCodAut, m_sEstacao});
}

void TLoteEtiquetas::DefineImprime(int iCodAut, bool bImprime)
{
    Sql::Consulta(m_p.DBAUTO(), s("UPDATE TAB_AUX_IMP_ETQ SET CM_IMP_ESS = ? WHERE CM_COD_AUT = ? AND CM_ESTACAO = ?"),
                         {bImprime ? s("S") : s("N"), iCodAut, m_sEstacao});
}

void TLoteEtiquetas::QtdEstoque()
{
    m_p.Mensagens().Aguarde(s("Definindo...."));
    TUnitOfWork uow(m_p.DBAUTO());
    for (const TLinha& l : Linhas()) {
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), s("SELECT CM_QTD_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {l.iCodEst});
        if (q.next())
            DefineQtd(l.iCodAut, Inteiro(q.value(0).toDouble()));
    }
    uow.Confirma();
    m_p.Mensagens().FimAguarde();
}

void TLoteEtiquetas::QtdUltimaEntrada()
{
    m_p.Mensagens().Aguarde(s("Definindo...."));
    TUnitOfWork uow(m_p.DBAUTO());
    for (const TLinha& l : Linhas()) {
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), s("SELECT FIRST 1 CM_QTD_PEC FROM TAB_ITE_NF WHERE CM_COD_EST = ? ORDER BY CM_DAT_ENT DESC, CM_COD_ITE DESC"),
            {l.iCodEst});
        DefineQtd(l.iCodAut, q.next() ? Inteiro(q.value(0).toDouble()) : 0);
    }
    uow.Confirma();
    m_p.Mensagens().FimAguarde();
}

bool TLoteEtiquetas::DefineTodas(const QString& sQtd)
{
    bool ok = false;
    const int n = sQtd.trimmed().toInt(&ok);
    if (!ok) {
        m_p.Mensagens().Aviso(s("A quantidade definida é inválida. Utilize apenas números inteiros."), kAviso);
        return false;
    }
    m_p.Mensagens().Aguarde(s("Definindo...."));
    Sql::Consulta(m_p.DBAUTO(), s("UPDATE TAB_AUX_IMP_ETQ SET CM_QTD_IMP = ? WHERE CM_ESTACAO = ?"), {n, m_sEstacao});
    m_p.Mensagens().FimAguarde();
    return true;
}

void TLoteEtiquetas::MarcaTodas(bool bMarca)
{
    m_p.Mensagens().Aguarde(bMarca ? s("Marcando....") : s("Desmarcando...."));
    Sql::Consulta(m_p.DBAUTO(), s("UPDATE TAB_AUX_IMP_ETQ SET CM_IMP_ESS = ? WHERE CM_ESTACAO = ?"),
                         {bMarca ? s("S") : s("N"), m_sEstacao});
    m_p.Mensagens().FimAguarde();
}

int TLoteEtiquetas::Total() const
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), s("SELECT COALESCE(SUM(CM_QTD_IMP), 0) FROM TAB_AUX_IMP_ETQ WHERE CM_ESTACAO = ? AND CM_IMP_ESS = 'S'"),
        {m_sEstacao});
    return q.next() ? q.value(0).toInt() : 0;
}

QStringList TLoteEtiquetas::ListaArgox() const
{
    QStringList r;
    for (const TLinha& l : Linhas())
        if (l.bImprime && l.iQtd > 0)
            r.append(QString::number(l.iCodEst) + QLatin1Char(';') + QString::number(l.iQtd));
    return r;
}

int TLoteEtiquetas::FolhasPara(int iTotal, int iPorFolha)
{
    if (iPorFolha <= 0 || iTotal < iPorFolha)
        return 1;
    return (iTotal + iPorFolha - 1) / iPorFolha;
}

std::unique_ptr<TFrmImpEtq> TLoteEtiquetas::Monta(int iCodModelo, bool bModeloEscolhido)
{
    IMensagens& msg = m_p.Mensagens();
    TModeloEtq modelo;
    if (!bModeloEscolhido || !TModeloEtq::Le(m_p, iCodModelo, modelo)) {
        msg.Aviso(s("Selecione um modelo de etiqueta antes de imprimir."), kAviso);
        return nullptr;
    }
    const int total = Total();
    if (total <= 0) {
        msg.Aviso(s("Nenhum produto selecionado para impressão de etiquetas."), kAviso);
        return nullptr;
    }
    if (modelo.PorFolha() <= 0) {
        msg.Aviso(s("Selecione um modelo que possua etiquetas."), kAviso);
        return nullptr;
    }
    const QString pergunta = s("Serão necessárias ") + QString::number(FolhasPara(total, modelo.PorFolha()))
                             + s(" folhas de etiqueta do modelo selecionado para imprimir esse lote. Não haverá "
                                 "pré-visualização das impressões.")
                             + QChar(13) + s("Deseja continuar?");
    if (!msg.Pergunta(pergunta, kPergunta))
        return nullptr;
    return Folhas(modelo);
}

std::unique_ptr<TFrmImpEtq> TLoteEtiquetas::Folhas(const TModeloEtq& modelo) const
{
    auto pagina = std::make_unique<TFrmImpEtq>();
    pagina->Prepara(modelo);
    pagina->bLote = true;
    const int porFolha = modelo.PorFolha();
    if (porFolha <= 0)
        return pagina;
    QHash<int, QPair<TTextosEtq, QString>> lidos; // a product's texts once per batch
    int posicao = 0;
    for (const TLinha& l : Linhas()) {
        if (!l.bImprime || l.iQtd <= 0)
            continue;
        if (!lidos.contains(l.iCodEst)) {
            const TTextosEtq t = TTextosEtq::Le(m_p, l.iCodEst, modelo.sCamPo);
            bool bRecusado = false;
            lidos.insert(l.iCodEst, {t, BarrasDaEtiqueta(modelo, t, bRecusado)});
        }
        const auto& [textos, barras] = lidos.value(l.iCodEst);
        for (int i = 0; i < l.iQtd; ++i) {
            if (posicao == porFolha) {
                pagina->NovaFolha();
                posicao = 0;
            }
            const QPointF pos = modelo.Posicao(posicao / modelo.iQtdCl, posicao % modelo.iQtdCl);
            pagina->Etiqueta(textos, barras, pos.y(), pos.x());
            ++posicao;
        }
    }
    return pagina;
}

void TLoteEtiquetas::Esvazia()
{
    Sql::Consulta(m_p.DBAUTO(), s("DELETE FROM TAB_AUX_IMP_ETQ WHERE CM_ESTACAO = ?"), {m_sEstacao});
}
