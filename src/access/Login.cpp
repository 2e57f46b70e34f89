#include "access/Login.h"

#include "database/ErroBanco.h"
#include "platform/LeitorDigital.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "context/Senhas.h"

#include <QSqlQuery>

bool TLogin::TemUsuarios()
{
    return m_p.TemUsuarios();
}

void TLogin::EntraSistema()
{
    m_p.iCodLogado = -1;
    m_p.iCodUsr = -1;
    m_p.sLogado = QStringLiteral("SISTEMA");
    m_p.bAdm = true;
}

QString TLogin::Entra(const QString& login, const QString& senha)
{
    QString aviso;
    const QSqlRecord r = Confere(login, senha, aviso);
    if (r.isEmpty()) {
        // Who tried, never what was typed as the password.
        m_p.RegistraLOG(QStringLiteral("LOGIN"), QStringLiteral("ACESSO NEGADO - LOGIN: ") + login.trimmed().toUpper());
        return aviso;
    }
    entra(r);
    return {};
}

void TLogin::entra(const QSqlRecord& usuario)
{
    m_p.iCodLogado = usuario.value(QStringLiteral("CM_COD_USR")).toInt();
    m_p.iCodUsr = m_p.iCodLogado;
    m_p.sLogado = usuario.value(QStringLiteral("CM_NOM_USR")).toString();
    m_p.bAdm = false;
}

QSqlRecord TLogin::ProcuraDigital(ILeitorDigital& leitor, const QByteArray& amostra)
{
    if (amostra.isEmpty())
        return {};
    QSqlQuery q(m_p.DBAUTO());
    Executa(q, QStringLiteral("SELECT CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_DESC_OS, CM_DESC_VND, CM_DIG_TAL FROM TAB_CAD_USR "
                              "WHERE CM_COD_USR > 0 AND CM_DIG_TAL IS NOT NULL ORDER BY CM_COD_USR"));
    // The best score wins: the first template a loose check accepts may be another person's.
    QSqlRecord melhor;
    int melhorPontos = ILeitorDigital::kLimiar - 1;
    while (q.next()) {
        const int pontos = leitor.Pontua(amostra, q.value(QStringLiteral("CM_DIG_TAL")).toByteArray());
        if (pontos > melhorPontos) {
            melhorPontos = pontos;
            melhor = q.record();
        }
    }
    if (!melhor.isEmpty())
        melhor.remove(melhor.indexOf(QStringLiteral("CM_DIG_TAL")));
    return melhor;
}

QString TLogin::EntraDigital(ILeitorDigital& leitor, const QByteArray& amostra)
{
    const QSqlRecord r = ProcuraDigital(leitor, amostra);
    if (r.isEmpty()) {
        m_p.RegistraLOG(QStringLiteral("LOGIN"), QStringLiteral("ACESSO NEGADO - DIGITAL NÃO RECONHECIDA"));
        return QStringLiteral("A digital não foi encontrada.");
    }
    entra(r);
    m_p.bProblemas = false;
    return {};
}

QSqlRecord TLogin::Confere(const QString& login, const QString& senha, QString& aviso)
{
    const QString l = login.trimmed().toUpper();
    aviso.clear();
    if (l.isEmpty())
        aviso = QStringLiteral("Campo LOGIN deve ser preenchido.");
    else if (senha.isEmpty())
        aviso = QStringLiteral("Campo SENHA deve ser preenchido.");
    if (!aviso.isEmpty())
        return {};
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_DESC_OS, CM_DESC_VND, CM_SEN_USR FROM TAB_CAD_USR "
                             "WHERE CM_LOG_USR = :LOGIN AND CM_COD_USR > 0"));
    q.bindValue(QStringLiteral(":LOGIN"), l);
    Executa(q);
    // Passwords are typed in upper case.
    if (!q.next() || !Senhas::Confere(senha.toUpper(), q.value(QStringLiteral("CM_SEN_USR")).toString())) {
        aviso = QStringLiteral("Acesso negado.");
        return {};
    }
    QSqlRecord r = q.record();
    r.remove(r.indexOf(QStringLiteral("CM_SEN_USR")));
    return r;
}

void TLogin::VerificaLembreteBackup()
{
    const QDate hoje = m_p.DataServidor();
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT 1 FROM TAB_LMB_BCK WHERE CM_MES = :MES AND CM_ANO = :ANO"));
    q.bindValue(QStringLiteral(":MES"), hoje.month());
    q.bindValue(QStringLiteral(":ANO"), hoje.year());
    Executa(q);
    if (q.next())
        return;
    QSqlQuery u(m_p.DBAUTO());
    Executa(u, QStringLiteral("UPDATE TAB_CON_FIG SET CM_INF_BCK = 'True'"));
}

namespace {
TLogin::TContaRevisoes loginContaRevisoes = nullptr;
}

void TLogin::RegistraContaRevisoes(TContaRevisoes conta)
{
    loginContaRevisoes = conta;
}

void TLogin::DefineLembretes()
{
    // Cleared here: the main window's start timer works out the birthday, finance and portfolio
    // reminders once it shows; the stock and improvement ones have no window yet.
    m_p.bEstoque = false;
    m_p.bAniver = false;
    m_p.bCtas = m_p.bCtaRc = m_p.bCtaPg = false;
    m_p.bPgtCart = false;
    m_p.bMelhorias = false;
    // Revisions due today or before, as the reminder list's "Hoje e Atrasados" counts them. A
    // count that cannot be read leaves the reminder off rather than stopping the login.
    m_p.bRevisoes = false;
    try {
        if (loginContaRevisoes)
            m_p.bRevisoes = loginContaRevisoes(m_p, m_p.DataServidor()) > 0;
    } catch (const TErroBanco&) {
    }
    m_p.bInternet = false;
}

bool TLogin::EntraDigitalAvisando(ILeitorDigital& leitor, const QByteArray& amostra)
{
    QString aviso;
    try {
        aviso = EntraDigital(leitor, amostra);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return false;
    }
    // A finger that matches nobody, told as the fingerprint search tells it; the window waits
    // for the next one.
    if (!aviso.isEmpty()) {
        m_p.Mensagens().Informacao(aviso, QStringLiteral("Aviso"));
        return false;
    }
    return true;
}
