#include "services/DefRepOS.h"

#include "core/StatusDocumento.h"
#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QSqlQuery>

namespace {
const QString kTextoDefRepOS = QStringLiteral("CM_OBS_OS");
} // namespace

TDefRepOS::TDefRepOS(TDMPrincipal& principal)
    : m_p(principal),
      m_cad(principal, TDefCadastro{s("TAB_CAD_DEF"), s("CM_COD_DEF"), {s("CM_COD_OS"), kTextoDefRepOS}, s("CM_COD_DEF"),
                                    s("CM_COD_OS = :CODOS"), {{s("CODOS"), 0}}})
{
    // Stored lines are changed only through Edita, which asks the document first.
    m_cad.bAutoEdita = false;
    m_cad.TituloAviso = QString();
    m_cad.MsgChave = s("Não foi possível salvar o registro, tente novamente");
    m_cad.MsgErroBanco = m_cad.MsgChave;
    m_cad.PerguntaFechar = s("Deseja salvar as alterações nos defeitos reportados?");
    m_cad.AntesDeSalvar = [this](TCadastro& c) {
        // Whatever path saves, a new line without text is never written.
        if (novaVazia())
            return s(" ");
        c.DefineValor(s("CM_COD_OS"), m_iCodOs);
        return QString();
    };
}

void TDefRepOS::Abre(int iCodOs)
{
    m_iCodOs = iCodOs;
    m_cad.DefineParametro(s("CODOS"), iCodOs);
    m_cad.Abre();
    if (m_cad.Vazio())
        Novo();
}

bool TDefRepOS::PodeAlterarOS(int iCodOs)
{
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(s("SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = :CODOS"));
    q.bindValue(s(":CODOS"), iCodOs);
    Executa(q);
    const QString status = q.next() ? q.value(0).toString().trimmed() : QString();
    static const QStringList fechados{Codigo(TStatusDocumento::Cancelada), Codigo(TStatusDocumento::Caixa),
                                      Codigo(TStatusDocumento::Carteira), Codigo(TStatusDocumento::Quitada),
                                      Codigo(TStatusDocumento::Faturada)};
    if (!fechados.contains(status.toUpper()))
        return true;
    m_p.Mensagens().Aviso(s("Essa OS está marcada como: ") + status + s(", Portanto não poderá ser alterada."), s("Aviso"));
    return false;
}

bool TDefRepOS::novaVazia() const
{
    return m_cad.Estado() == TEstadoCadastro::Inserindo && m_cad.Valor(kTextoDefRepOS).toString().trimmed().isEmpty();
}

bool TDefRepOS::Novo()
{
    // Lines belong to a saved document; without its key they would be left over under key 0.
    if (m_iCodOs <= 0)
        return false;
    return PodeAlterarOS(m_iCodOs) && m_cad.Novo();
}

bool TDefRepOS::Edita()
{
    if (m_cad.Pendente())
        return true;
    if (m_cad.Chave() <= 0)
        return false;
    return PodeAlterarOS(m_iCodOs) && m_cad.Edita();
}

void TDefRepOS::DescartaVazia()
{
    if (novaVazia())
        m_cad.Cancela();
}

bool TDefRepOS::Salva()
{
    DescartaVazia();
    return m_cad.Salva();
}

bool TDefRepOS::Exclui()
{
    if (m_cad.Pendente())
        return false;
    if (m_cad.Chave() <= 0) {
        m_p.Mensagens().Aviso(s("Nenhum defeito selecionado"), s("Aviso"));
        return false;
    }
    if (!PodeAlterarOS(m_iCodOs) || !m_p.Mensagens().Pergunta(s("Deseja excluir a linha selecionada?"), s("Aviso")))
        return false;
    return m_cad.Exclui();
}

bool TDefRepOS::ExcluiLinha()
{
    // A new line is only dropped: the stored line the cursor falls back on is not the one meant.
    if (m_cad.Estado() == TEstadoCadastro::Inserindo) {
        m_cad.Cancela();
        return true;
    }
    m_cad.Cancela();
    if (m_cad.Chave() <= 0 || !PodeAlterarOS(m_iCodOs))
        return false;
    return m_cad.Exclui();
}

bool TDefRepOS::Enter()
{
    if (!m_cad.Pendente())
        return false;
    return Salva() && Novo();
}

bool TDefRepOS::Digita(const QString& texto)
{
    if (!m_cad.Pendente() && !(m_cad.Chave() > 0 ? Edita() : Novo()))
        return false;
    for (const QChar c : texto) {
        if (m_cad.Valor(kTextoDefRepOS).toString().size() >= kTamanhoLinha && !Enter())
            return false;
        m_cad.DefineValor(kTextoDefRepOS, m_cad.Valor(kTextoDefRepOS).toString() + c);
    }
    return true;
}

bool TDefRepOS::Fecha()
{
    DescartaVazia();
    return m_cad.Fecha();
}

TFolhaDefeito TDefRepOS::Folha()
{
    TFolhaDefeito f;
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(s("SELECT CM_TIP, CM_TIP_ORC, CM_NOM_CLI, CM_TEL_CLI, CM_CEL_CLI, CM_COD_CLI FROM TAB_CAD_OS WHERE CM_COD_OS = :CODOS"));
    q.bindValue(s(":CODOS"), m_iCodOs);
    Executa(q);
    if (!q.next())
        return f;
    const QString tip = q.value(0).toString().trimmed();
    if (tip == s("OC") && q.value(1).toString().trimmed() == s("AVU")) {
        f.sCqrlOS = s("ORÇAMENTO AVULSO N.º:");
        f.snomcli = q.value(2).toString();
        f.sTel = q.value(3).toString();
        const QString celular = q.value(4).toString();
        if (!celular.trimmed().isEmpty())
            f.sTel += s(" - ") + celular;
        f.sTipoImp = s("Avulso");
        return f;
    }
    f.sCqrlOS = tip == s("OC") ? s("ORÇAMENTO NR:") : s("ORDEM DE SERVIÇO N.º");
    f.sTipoImp = s(" ");
    QSqlQuery c(m_p.DBAUTO());
    c.prepare(s("SELECT CM_TEL1_CLI, CM_TEL2_CLI, CM_TC1_CLI, CM_TCM_CLI FROM TAB_CAD_CLI WHERE CM_COD_CLI = :CODCLI"));
    c.bindValue(s(":CODCLI"), q.value(5));
    Executa(c);
    if (c.next()) {
        QStringList fones;
        for (int i = 0; i < 4; ++i)
            if (!c.value(i).toString().trimmed().isEmpty())
                fones << c.value(i).toString();
        f.sTel = fones.join(s(" / "));
    }
    return f;
}
