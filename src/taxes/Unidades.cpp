#include "taxes/Unidades.h"

#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"

#include <QSqlQuery>

TCadUnidades::TCadUnidades(TDMPrincipal& principal)
    : m_p(principal),
      m_cad(principal, TDefCadastro{s("TAB_CAD_UNID"), s("CM_COD_UNID"), {s("CM_UNID"), s("CM_DESCRICAO")}, s("CM_UNID")})
{
    m_cad.Rotulo(s("CM_UNID"), s("Unidade"));
    m_cad.Rotulo(s("CM_DESCRICAO"), s("Descrição"));
    m_cad.Nome(s("CM_DESCRICAO"));
    m_cad.MsgChave = s("Não foi possível salvar o registro. Tente novamente");
    m_cad.PerguntaFechar = s("Deseja salvar as alterações no cadastro de UNIDADES?");
    m_cad.AntesDeSalvar = [this](TCadastro&) { return antesDeSalvar(); };
}

QString TCadUnidades::antesDeSalvar()
{
    const QString desc = m_cad.Valor(s("CM_DESCRICAO")).toString();
    const QString unid = m_cad.Valor(s("CM_UNID")).toString();
    if (desc.trimmed().isEmpty()) {
        m_cad.RecusaNoCampo(s("CM_DESCRICAO"));
        return s("A: DESCRIÇÃO - deve ser preenchida.");
    }
    if (unid.trimmed().isEmpty()) {
        m_cad.RecusaNoCampo(s("CM_UNID"));
        return s("A: UNIDADE - deve ser preenchida.");
    }
    if (unid.trimmed() == desc.trimmed()) {
        m_cad.RecusaNoCampo(s("CM_DESCRICAO"));
        return s("A DESCRIÇÃO não pode ser igual a sigla da UNIDADE. Utilize uma DESCRIÇÃO diferente da UNIDADE. "
                 "(tecle \"ESC\" para cancelar)");
    }
    if (m_cad.Estado() == TEstadoCadastro::Editando) {
        QSqlQuery q(m_p.DBAUTO());
        q.prepare(s("SELECT COUNT(*) FROM TAB_CAD_UNID WHERE CM_DESCRICAO = :DESC"));
        q.bindValue(s(":DESC"), desc);
        Executa(q);
        if (q.next() && q.value(0).toInt() > 1) {
            m_cad.RecusaNoCampo(s("CM_DESCRICAO"));
            return s("Essa UNIDADE já está cadastrado. Utilize outra DESCRIÇÃO E UNIDADE. (tecle \"ESC\" para cancelar)");
        }
    }
    return {};
}
