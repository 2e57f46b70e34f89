#include "staff/Cargos.h"

#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"

namespace {

QString normaliza(const QString& s)
{
    return Texto::RemoveAcentos(s).toUpper().trimmed();
}

bool emUso(TDMPrincipal& p, const char* coluna, int iCod)
{
    return Sql::Primeiro(p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_FUN WHERE %1 = ?").arg(QString::fromLatin1(coluna)),
                         {iCod})
               .toInt()
        > 0;
}

} // namespace

TCadDepto::TCadDepto(TDMPrincipal& principal)
    : m_p(principal),
      m_cad(principal, TDefCadastro{QStringLiteral("TAB_CAD_DEPTO"), QStringLiteral("CM_COD_DEPTO"),
                                    {QStringLiteral("CM_DESCRICAO")}, QStringLiteral("CM_DESCRICAO")})
{
    m_cad.Obrigatorio(QStringLiteral("CM_DESCRICAO"), s("Nenhuma descrição de departamento informada."));
    m_cad.SemRepetir(QStringLiteral("CM_DESCRICAO"), s("Esse departamento já está cadastrado. Não são permitidas repetições."));
    m_cad.MsgChave = s("Não foi possível criar o departamento. Tente novamente.");
    m_cad.AntesDeSalvar = [](TCadastro& c) {
        c.DefineValor(QStringLiteral("CM_DESCRICAO"), normaliza(c.Valor(QStringLiteral("CM_DESCRICAO")).toString()));
        return QString();
    };
}

bool TCadDepto::Cadastra(const QString& sTexto)
{
    const QString nome = normaliza(sTexto);
    if (nome.isEmpty()) {
        m_p.Mensagens().Aviso(s("Nenhuma descrição de departamento informada."));
        return false;
    }
    if (m_cad.Pendente())
        m_cad.Cancela();
    if (!m_cad.Novo())
        return false;
    m_cad.DefineValor(QStringLiteral("CM_DESCRICAO"), nome);
    if (m_cad.Salva())
        return true;
    m_cad.Cancela();
    return false;
}

bool TCadDepto::Exclui()
{
    IMensagens& msg = m_p.Mensagens();
    if (m_cad.Pendente())
        m_cad.Cancela();
    if (m_cad.Chave() <= 0) {
        msg.Aviso(s("Nenhum departamento selecionado para ser excluído."));
        return false;
    }
    if (!msg.Pergunta(s("Deseja excluir o departamento selecionado?")))
        return false;
    if (emUso(m_p, "CM_COD_DEPTO", m_cad.Chave())) {
        msg.Aviso(s("Esse departamento está sendo utilizado e não pode ser removido."));
        return false;
    }
    if (!m_cad.Exclui())
        return false;
    msg.Aviso(s("O departamento foi excluído com sucesso."));
    return true;
}

TCadCargo::TCadCargo(TDMPrincipal& principal)
    : m_p(principal),
      m_cad(principal, TDefCadastro{QStringLiteral("TAB_CAD_CARGO"), QStringLiteral("CM_COD_CARGO"),
                                    QStringLiteral("CM_DESCRICAO CM_NUM_CBO CM_MES_DISSIDIO CM_PERC_ADIANT CM_PERC_VT "
                                                   "CM_COD_CARGO_ESOCIAL")
                                        .split(QLatin1Char(' ')),
                                    QStringLiteral("CM_DESCRICAO")})
{
    m_cad.SemRepetir(QStringLiteral("CM_DESCRICAO"), s("Esse cargo já está cadastrado. Não são permitidas repetições."));
    m_cad.MsgChave = s("Não foi possível cadastrar o cargo. Tente novamente.");
    m_cad.Rotulo(QStringLiteral("CM_DESCRICAO"), s("Descrição"));
    m_cad.Rotulo(QStringLiteral("CM_NUM_CBO"), s("Nº CBO"));
    m_cad.Rotulo(QStringLiteral("CM_COD_CARGO_ESOCIAL"), s("Código do cargo"));
    m_cad.AposInserir = [](TCadastro& c) {
        c.DefineValor(QStringLiteral("CM_MES_DISSIDIO"), 1);
        c.DefineValor(QStringLiteral("CM_PERC_VT"), 0);
        c.DefineValor(QStringLiteral("CM_PERC_ADIANT"), 0);
    };
    m_cad.AntesDeSalvar = [this](TCadastro&) { return antesDeSalvar(); };
}

void TCadCargo::AbreCargo(int iCodCargo)
{
    m_cad.Abre();
    if (iCodCargo <= 0) {
        m_cad.Novo();
        return;
    }
    for (int i = 0; i < m_cad.QuantidadeGravada(); ++i)
        if (m_cad.ChaveEm(i) == iCodCargo) {
            m_cad.Posiciona(i);
            m_cad.Edita();
            return;
        }
}

QString TCadCargo::antesDeSalvar()
{
    const QString nome = normaliza(m_cad.Valor(QStringLiteral("CM_DESCRICAO")).toString());
    m_cad.DefineValor(QStringLiteral("CM_DESCRICAO"), nome);
    // A position without a name could not be told from another in any list.
    if (nome.isEmpty()) {
        m_cad.RecusaNoCampo(QStringLiteral("CM_DESCRICAO"));
        return s("Informe a descrição do cargo.");
    }
    const QVariant mes = m_cad.Valor(QStringLiteral("CM_MES_DISSIDIO"));
    if (mes.isNull() || mes.toString().trimmed().isEmpty())
        return s("Informe o mês de dissídio.");
    bool ok = false;
    const int m = mes.toString().trimmed().toInt(&ok);
    if (!ok || m < 1 || m > 12)
        return s("O mês de dissídio deve ser um valor entre 1 e 12.");
    const auto fora = [this](const char* campo) {
        const QVariant v = m_cad.Valor(QString::fromLatin1(campo));
        if (v.isNull())
            return false;
        QString t = v.toString().trimmed();
        if (t.contains(QLatin1Char(',')))
            t = t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
        bool numero = false;
        const double d = t.toDouble(&numero);
        return !numero || d < 0 || d > 100;
    };
    if (fora("CM_PERC_VT"))
        return s("O percentual de VT deve ser um valor de 0 a 100.");
    if (fora("CM_PERC_ADIANT"))
        return s("O percentual de adiantamento deve ser um valor de 0 a 100.");
    return {};
}

bool TCadCargo::Exclui()
{
    IMensagens& msg = m_p.Mensagens();
    if (m_cad.Pendente())
        m_cad.Cancela();
    if (m_cad.Chave() <= 0) {
        msg.Aviso(s("Nenhum cargo selecionado para ser excluído."));
        return false;
    }
    if (!msg.Pergunta(s("Deseja excluir o cargo selecionado?")))
        return false;
    if (emUso(m_p, "CM_COD_CARGO", m_cad.Chave())) {
        msg.Aviso(s("Esse cargo está sendo utilizado e não pode ser removido."));
        return false;
    }
    if (!m_cad.Exclui())
        return false;
    msg.Aviso(s("O cargo foi excluído com sucesso."));
    return true;
}
