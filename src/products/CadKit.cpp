/*
 * Configures the register of kits and deletes a kit together with the rows that depend on it.
 * Saving runs through the shared register, with a hook before it that words a repeated name and a
 * hook after it that remembers the saved key. Deletion goes round the register, straight to the
 * tables, so the register is reopened afterwards.
 */
#include "products/CadKit.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"

namespace {
const QString kTabelaCadKit = QStringLiteral("TAB_CAD_KIT");
const QString kNomeCadKit = QStringLiteral("CM_NOM_KIT");
} // namespace

TCadKit::TCadKit(TDMPrincipal& principal)
    : m_p(principal),
      m_cad(principal, TDefCadastro{kTabelaCadKit, QStringLiteral("CM_COD_KIT"), {kNomeCadKit, QStringLiteral("CM_OBS_KIT")},
                                    QStringLiteral("CM_COD_KIT")})
{
    m_cad.Obrigatorio(kNomeCadKit, s("O nome do kit deve ser informado."));
    m_cad.Maiusculas(kNomeCadKit);
    m_cad.Maiusculas(QStringLiteral("CM_OBS_KIT"));
    m_cad.Nome(kNomeCadKit);
    m_cad.Rotulo(kNomeCadKit, QStringLiteral("Nome do kit"));
    m_cad.Rotulo(QStringLiteral("CM_OBS_KIT"), s("Observação"));
    // The insert and the rename are told in their own words; the index's refusal (a station
    // that stored the name after this check) in the insert's.
    m_cad.SemRepetir(kNomeCadKit, s("Ja existe um kit cadastrado com este nome.\rO programa nao permite kit com o nome repetido."));
    // An empty text lets the save go on. The name is compared trimmed and in capitals, so " kit a
    // " is looked up as "KIT A".
    m_cad.AntesDeSalvar = [](TCadastro& c) -> QString {
        const QString nome = c.Valor(kNomeCadKit).toString().trimmed().toUpper();
        if (!c.OutraLinhaCom(kNomeCadKit, nome, true))
            return {};
        c.RecusaNoCampo(kNomeCadKit);
        if (c.Estado() == TEstadoCadastro::Inserindo)
            return s("Ja existe um kit cadastrado com este nome.\rO programa nao permite kit com o nome repetido.");
        return s("Ja existe um kit cadastrado com este nome.\rO programa nao permite kit com nome repetidos.");
    };
    m_cad.MsgChave = s("Não foi possível salvar o registro, tente novamente");
    m_cad.PerguntaFechar = s("O dados do cadastro de Kit foram alterados. Deseja salva-los?");
    m_cad.AposSalvar = [this](TCadastro& c) { m_iSalvo = c.Chave(); };
}

bool TCadKit::Exclui()
{
    if (m_cad.Estado() == TEstadoCadastro::Inserindo) {
        m_cad.Cancela();
        return true;
    }
    if (m_cad.Chave() < 1)
        return false;
    if (!m_p.Mensagens().Pergunta(s("Deseja excluir o Kit selecionado?"), QStringLiteral("Pergunta")))
        return false;
    // Read before Cancela, so the kit deleted is the one the user was asked about, whatever row is
    // current afterwards.
    const int kit = m_cad.Chave();
    m_cad.Cancela();
    ExcluiKit(m_p, kit);
    m_cad.Abre();
    return true;
}

void TCadKit::ExcluiKit(TDMPrincipal& principal, int iCodKit)
{
    const QSqlDatabase db = principal.DBAUTO();
    TUnitOfWork uow(db);
    // The dependents go first and the kit's own row last. A table name cannot be bound as a value,
    // so it is put into the text from this fixed list, while the code is bound. Confirma comes
    // only after all four deletes.
    for (const char* tabela : {"TAB_ITE_KIT", "TAB_APLICACAO", "TAB_APLICACAO_KIT"})
        Sql::Consulta(db, QStringLiteral("DELETE FROM %1 WHERE CM_COD_KIT = ?").arg(QLatin1String(tabela)), {iCodKit});
    Sql::Consulta(db, QStringLiteral("DELETE FROM TAB_CAD_KIT WHERE CM_COD_KIT = ?"), {iCodKit});
    uow.Confirma();
}
