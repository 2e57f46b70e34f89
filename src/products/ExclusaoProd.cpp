/*
 * Deletes one product or all of them from TAB_CAD_PROD once the user has confirmed, and logs each
 * attempt that gets past the question. TAcoesExclusaoProd turns the button and menu clicks into
 * calls on its TExclusaoProd, and emits Excluidos only when such a call returns true. Failed
 * backups and database errors raised by the DELETE are shown to the user inside TExclusaoProd, so
 * its callers need no message of their own for a false result. The permission check is a separate
 * call that has to come before the deletions.
 */
#include "products/ExclusaoProd.h"

#include "database/ErroBanco.h"
#include "database/FbApi.h"
#include "database/UnitOfWork.h"
#include "core/Codificacao.h"
#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QAction>
#include <QCursor>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QSqlQuery>

namespace {

constexpr int kTelaExcluirProdutos = 95;

const char* const kAvisoExclusao =
    "Ao excluir esse produto, ele será excluído nas ENTRADAS DE NF, e seu código será excluído nas ORDENS DE "
    "SERVIÇO e ORÇAMENTO DE SERVIÇO, VENDAS BALCÃO e ORÇAMENTOS DE VENDA.";
const char* const kAvisoTodos =
    "Essa função irá apagar todos os produtos do sistema. Sendo que serão excluídos os produtos das ENTRADAS e os "
    "respectivos códigos nas ORDENS DE SERVIÇO e ORÇAMENTO DE SERVIÇO, VENDAS BALCÃO e ORÇAMENTOS DE VENDA.";

} // namespace

TExclusaoProd::TExclusaoProd(TDMPrincipal& principal) : m_p(principal)
{
    // The lambda holds this, so the default backup stays bound to the object built here: a copy of
    // the object would still call back into the one it was copied from.
    FazBackup = [this](const QString& sArquivo, QString& erro) { return backupPadrao(sArquivo, erro); };
}

QString TExclusaoProd::ArquivoBackup()
{
    return Instalacao::Arquivo(QStringLiteral("BeforeApagaESTQ.FBK"));
}

QString TExclusaoProd::LinhaLogTxt(const QString& sLogin, const QDateTime& quando)
{
    // The clock is read once, so hour, minute and second belong to the same instant. They go in as
    // plain integers: 09:05:07 ends the line as "Horario:9:5:7".
    const QTime t = quando.time();
    return QStringLiteral("Apagou produto;%1;Todos produtos;%2; Horario:%3:%4:%5")
        .arg(sLogin, quando.date().toString(QStringLiteral("dd/MM/yyyy")))
        .arg(t.hour())
        .arg(t.minute())
        .arg(t.second());
}

bool TExclusaoProd::backupPadrao(const QString& sArquivo, QString& erro)
{
    // The only way back: taken before anything is deleted.
    return m_p.BackupDoBanco(sArquivo, erro);
}

// Only answers the question. ExcluiSelecionado and ExcluiTodos do not call it, so whoever offers
// them asks here first, as BtnExcluirProdClick does before it opens the menu.
bool TExclusaoProd::AutorizaExclusao()
{
    return m_p.TemAutorizacao(kTelaExcluirProdutos);
}

int TExclusaoProd::MaiorCodigo()
{
    QSqlQuery q(m_p.DBAUTO());
    Executa(q, QStringLiteral("SELECT MAX(CM_COD_EST) FROM TAB_CAD_PROD"));
    // MAX over an empty table still yields one row, holding NULL, and toInt turns that into 0; the
    // other 0 covers a query without any row.
    return q.next() ? q.value(0).toInt() : 0;
}

bool TExclusaoProd::ExcluiSelecionado(int iCodEst)
{
    IMensagens& msg = m_p.Mensagens();
    QSqlQuery q(m_p.DBAUTO());
    // Reads the product before anything is asked, both to learn that it exists and to keep its
    // texts for the log. This lookup stands outside the try below, so an error it throws goes to
    // the caller.
    q.prepare(QStringLiteral("SELECT CM_DES_PROD, CM_COD_FOR FROM TAB_CAD_PROD WHERE CM_COD_EST = :COD"));
    q.bindValue(QStringLiteral(":COD"), iCodEst);
    Executa(q);
    // An empty register (key 0) or a product another station deleted: nothing to delete, and no
    // success to report.
    if (iCodEst <= 0 || !q.next()) {
        msg.Aviso(s("Cadastre um produto antes de utilizar essa função."), QStringLiteral("AVISO"));
        return false;
    }
    // Kept as "description/code" for the log, since the row can no longer be read after the
    // DELETE.
    const QString descricao = q.value(0).toString() + QLatin1Char('/') + q.value(1).toString();
    // Closes the read before the question, so no open cursor waits while the user makes up his
    // mind.
    q.finish();
    if (!msg.Pergunta(s(kAvisoExclusao) + QLatin1Char('\r') + s("Tem certeza que deseja apagar esse produto?"),
                      QStringLiteral("Pergunta")))
        return false;
    // Written before the transaction opens, so the entry is there even when the DELETE then fails.
    m_p.RegistraLOG(QStringLiteral("APAGOU PROD"), descricao);
    try {
        TUnitOfWork u(m_p.DBAUTO());
        QSqlQuery d(m_p.DBAUTO());
        d.prepare(QStringLiteral("DELETE FROM TAB_CAD_PROD WHERE CM_COD_EST = :COD"));
        d.bindValue(QStringLiteral(":COD"), iCodEst);
        Executa(d);
        // Last step of the try: an Executa that throws jumps to the catch and the deletion is
        // never confirmed.
        u.Confirma();
    } catch (const TErroBanco& e) {
        msg.Erro(e.Mensagem());
        return false;
    }
    msg.Informacao(s("O produto foi excluído com sucesso!"), s("Informação"));
    return true;
}

bool TExclusaoProd::ExcluiTodos()
{
    IMensagens& msg = m_p.Mensagens();
    if (!m_p.MsgLetra(QStringLiteral("PERGUNTA"),
                      s(kAvisoTodos) + QLatin1Char('\r') + s("Confirma a exclusão de todos os produtos? [informe a letra: [LETRA]]")))
        return false;
    msg.Aguarde(QStringLiteral("Aguarde...."));
    QString erro;
    // An unset FazBackup counts as a failed backup, with an empty reason. Both cases return before
    // the DELETE is built, which keeps the rule that the catalogue is not emptied without a copy.
    if (!FazBackup || !FazBackup(ArquivoBackup(), erro)) {
        // The waiting notice opened above is closed ahead of the next message on each way out:
        // here, in the catch and after success.
        msg.FimAguarde();
        m_p.RegistraLOG(QStringLiteral("APAGOU PROD"), s("Todos produtos: backup não feito, nada excluído: ") + erro);
        msg.Erro(s("Não foi possível fazer a cópia de segurança do banco de dados (BeforeApagaESTQ.FBK). "
                   "Nenhum produto foi excluído.\r")
                 + erro);
        return false;
    }
    // Logged once the way back exists, just before the deletion.
    Instalacao::AcrescentaLogTxt(LinhaLogTxt(m_p.sLogado, m_p.DataHoraServidor()));
    m_p.RegistraLOG(QStringLiteral("APAGOU PROD"), QStringLiteral("Todos produtos"));
    try {
        TUnitOfWork u(m_p.DBAUTO());
        QSqlQuery d(m_p.DBAUTO());
        Executa(d, QStringLiteral("DELETE FROM TAB_CAD_PROD"));
        u.Confirma();
    } catch (const TErroBanco& e) {
        msg.FimAguarde();
        msg.Erro(e.Mensagem());
        return false;
    }
    msg.FimAguarde();
    msg.Informacao(s("Produtos excluídos com sucesso."), s("Informação"));
    return true;
}

// ---- the register's button and menu ------------------------------------------------------------

TAcoesExclusaoProd::TAcoesExclusaoProd(TDMPrincipal& principal, QWidget* janela)
    : QObject(janela), m_exclusao(principal)
{
    setObjectName(QStringLiteral("AcoesExclusaoProd"));
    // Parented to janela, as this object is, so the window destroys both and nothing here deletes
    // the menu.
    PopDelProd = new QMenu(janela);
    PopDelProd->setObjectName(QStringLiteral("PopDelProd"));
    Selecionadonajanela1 = PopDelProd->addAction(s("Selecionado na janela"));
    Selecionadonajanela1->setObjectName(QStringLiteral("Selecionadonajanela1"));
    Todososprodutoscadastrados1 = PopDelProd->addAction(s("Todos os produtos cadastrados"));
    Todososprodutoscadastrados1->setObjectName(QStringLiteral("Todososprodutoscadastrados1"));
    connect(Selecionadonajanela1, &QAction::triggered, this, &TAcoesExclusaoProd::Selecionadonajanela1Click);
    connect(Todososprodutoscadastrados1, &QAction::triggered, this, &TAcoesExclusaoProd::Todososprodutoscadastrados1Click);
}

void TAcoesExclusaoProd::BtnExcluirProdClick()
{
    // Pending edits are settled first, then the right is checked; an unset PedeSalvar means there
    // is nothing to settle.
    if (PedeSalvar && !PedeSalvar())
        return;
    if (!m_exclusao.AutorizaExclusao())
        return;
    // popup returns at once. The choice arrives later through the triggered signals connected in
    // the constructor.
    PopDelProd->popup(QCursor::pos());
}

void TAcoesExclusaoProd::Selecionadonajanela1Click()
{
    // Without a CodigoAtual callback the key is 0, which ExcluiSelecionado refuses with its
    // warning, so no signal follows.
    if (m_exclusao.ExcluiSelecionado(CodigoAtual ? CodigoAtual() : 0))
        emit Excluidos();
}

void TAcoesExclusaoProd::Todososprodutoscadastrados1Click()
{
    if (m_exclusao.ExcluiTodos())
        emit Excluidos();
}
