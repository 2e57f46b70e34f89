// Silenced notices. Each write is one statement: outside a unit of work it is committed as it
// runs; inside the caller's unit it goes with the caller's commit, since committing here would
// commit the caller's half-done work with it.
#include "context/NaoMostrar.h"

#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"

#include <QSqlQuery>

namespace {

const QString kMostrar = QStringLiteral("S");
const QString kNaoMostrar = QStringLiteral("N");

} // namespace

bool TNaoMostrar::MsgGeralNaoMostrar(int iCodMsg, const QString& sForm, bool bPergunta, const QString& sExpandido,
                                     const QString& sTexto, const QString& sTitulo)
{
    IMensagens& m = m_p.Mensagens();
    if (m_p.bXP)
        return m.MsgSemCaixa(bPergunta, sTexto, sTitulo);
    // A preference that cannot be read or kept must not hide the message: it is then shown.
    bool silenciada = false;
    try {
        silenciada = NaoMostrar(iCodMsg, sForm.toLower());
    } catch (const TErroBanco&) {
    }
    if (silenciada)
        return true;

    m_p.bNaoMostrar = false;
    bool sim = true;
    try {
        bool marcado = false;
        sim = m.MsgNaoMostrar(bPergunta, sExpandido, sTexto, sTitulo, marcado);
        m_p.bNaoMostrar = marcado;
    } catch (const std::exception&) {
        return m.MsgSemCaixa(bPergunta, sTexto, sTitulo);
    }
    // The box of a question promises "always Yes": ticked with a No, it would turn that No into
    // a standing Yes, so only a Yes silences the question.
    if (m_p.bNaoMostrar && sim) {
        try {
            MarcaNaoMostrar(iCodMsg);
        } catch (const TErroBanco&) {
        }
    }
    return sim;
}

bool TNaoMostrar::NaoMostrar(int iCodMsg, const QString& sForm)
{
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT CM_MOSTRAR FROM TAB_MOSTRAR_MSG WHERE CM_COD_MSG = :MSG AND CM_COD_USR = :USR"));
    q.bindValue(QStringLiteral(":MSG"), iCodMsg);
    q.bindValue(QStringLiteral(":USR"), m_p.iCodLogado);
    Executa(q);
    if (q.next())
        return q.value(0).toString() == kNaoMostrar;

    QSqlQuery ins(m_p.DBAUTO());
    ins.prepare(QStringLiteral("INSERT INTO TAB_MOSTRAR_MSG (CM_COD_MSG, CM_COD_USR, CM_FORM, CM_MOSTRAR)\n"
                               "VALUES (:MSG, :USR, :FORM, :MOSTRAR)"));
    ins.bindValue(QStringLiteral(":MSG"), iCodMsg);
    ins.bindValue(QStringLiteral(":USR"), m_p.iCodLogado);
    ins.bindValue(QStringLiteral(":FORM"), sForm.toLower().left(60));
    ins.bindValue(QStringLiteral(":MOSTRAR"), kMostrar);
    // Another program of the same user may have made the row a moment ago: it is new, so shown.
    if (!ins.exec() && !TDMPrincipal::ErroChaveDuplicada(ins.lastError().nativeErrorCode(), TErroBanco::texto(ins.lastError())))
        throw TErroBanco(ins.lastError());
    return false;
}

void TNaoMostrar::MarcaNaoMostrar(int iCodMsg)
{
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("UPDATE TAB_MOSTRAR_MSG SET CM_MOSTRAR = :MOSTRAR WHERE CM_COD_MSG = :MSG AND CM_COD_USR = :USR"));
    q.bindValue(QStringLiteral(":MOSTRAR"), kNaoMostrar);
    q.bindValue(QStringLiteral(":MSG"), iCodMsg);
    q.bindValue(QStringLiteral(":USR"), m_p.iCodLogado);
    Executa(q);
}

void ReativaMensagens(TDMPrincipal& principal)
{
    QSqlQuery q(principal.DBAUTO());
    q.prepare(QStringLiteral("UPDATE TAB_MOSTRAR_MSG SET CM_MOSTRAR = :MOSTRAR WHERE CM_COD_USR = :USR"));
    q.bindValue(QStringLiteral(":MOSTRAR"), kMostrar);
    q.bindValue(QStringLiteral(":USR"), principal.iCodLogado);
    Executa(q);
    principal.Mensagens().Informacao(QStringLiteral("Mensagens reativadas"), QStringLiteral("Aviso"));
}
