#include "services/SelGerente.h"

#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"

#include <QSqlQuery>

namespace {
// Every statement of the picker carries this: an employee still employed and marked as manager.
const QString kGerenteAtivo = QStringLiteral(" CM_DAT_DEM IS NULL AND CM_GER_ENT = ?");
const QString kMarcaGerente = QStringLiteral("S");
} // namespace

QList<TSelGerente::TGerente> TSelGerente::Gerentes()
{
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT CM_APL_FUN AS APELIDO, CM_COD_FUN AS CODIGO FROM TAB_CAD_FUN WHERE") + kGerenteAtivo +
              QStringLiteral(" ORDER BY CM_APL_FUN, CM_COD_FUN"));
    q.addBindValue(kMarcaGerente);
    Executa(q);
    QList<TGerente> r;
    while (q.next())
        r.append({q.value(1).toInt(), q.value(0).toString()});
    return r;
}

bool TSelGerente::VerificaGerentes()
{
    if (primeiroGerente(QString(), QVariant()) > 0)
        return true;
    m_p.Mensagens().Aviso(QStringLiteral("Nenhum funcionário cadastrado como gerente. Cadastre o gerente na janela: "
                                         "PROFISSIONAIS>CADASTRO."),
                          QStringLiteral("Aviso"));
    return false;
}

int TSelGerente::primeiroGerente(const QString& sCondicao, const QVariant& valor)
{
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT FIRST 1 CM_COD_FUN FROM TAB_CAD_FUN WHERE") + sCondicao + kGerenteAtivo +
              QStringLiteral(" ORDER BY CM_COD_FUN"));
    if (!sCondicao.isEmpty())
        q.addBindValue(valor);
    q.addBindValue(kMarcaGerente);
    Executa(q);
    return q.next() ? q.value(0).toInt() : -1;
}

TSelGerente::TResultado TSelGerente::PorCodigo(const QString& sCodigo)
{
    m_iEscolhido = -1;
    const QString texto = sCodigo.trimmed();
    if (texto.isEmpty())
        return TResultado::Vazio;
    bool ok = false;
    const int iCodigo = texto.toInt(&ok);
    if (!ok) {
        m_p.Mensagens().Aviso(QStringLiteral("Digite apenas números"), QStringLiteral("Aviso"));
        return TResultado::NaoNumerico;
    }
    const int iGerente = primeiroGerente(QStringLiteral(" CM_COD_FUN = ? AND"), iCodigo);
    if (iGerente <= 0) {
        m_p.Mensagens().Aviso(QStringLiteral("Código digitado não foi encontrado ou não é um código de funcionário marcado "
                                             "como gerente."),
                              QStringLiteral("Aviso"));
        return TResultado::NaoEncontrado;
    }
    m_iEscolhido = iGerente;
    return TResultado::Selecionado;
}

bool TSelGerente::PorApelido(const QString& sApelido, bool* bVazio)
{
    m_iEscolhido = -1;
    if (bVazio)
        *bVazio = false;
    if (sApelido.trimmed().isEmpty()) {
        if (bVazio)
            *bVazio = true;
        m_p.Mensagens().Aviso(QStringLiteral("Necessário selecionar um gerente."), QStringLiteral("Aviso"));
        return false;
    }
    const int iGerente = primeiroGerente(QStringLiteral(" CM_APL_FUN = ? AND"), sApelido);
    if (iGerente <= 0) {
        m_p.Mensagens().Aviso(QStringLiteral("Gerente informado não consta no cadastro de profissionais. Selecione "
                                             "novamente."),
                              QStringLiteral("Aviso"));
        return false;
    }
    m_iEscolhido = iGerente;
    return true;
}
