#include "finance/CadBco.h"

#include "database/Colunas.h"
#include "finance/ContasBancarias.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"
#include "database/Sql.h"

namespace {
const QString kDesBcoCadBco = QStringLiteral("CM_DES_BCO");
const QString kTarBltCadBco = QStringLiteral("CM_TAR_BLT");
} // namespace

TCadBco::TCadBco(TDMPrincipal& principal)
    : Transferencia(principal),
      m_p(principal),
      m_cad(principal, TDefCadastro{QStringLiteral("TAB_CAD_BCO"), QStringLiteral("CM_COD_BCO"), {kDesBcoCadBco, kTarBltCadBco},
                                    QStringLiteral("CM_COD_BCO")})
{
    m_cad.Obrigatorio(kDesBcoCadBco, s("A descrição: BANCO/CONTA - deve ser preenchida."));
    // Another row with the name, the edited row's own stored name aside: a renamed row may not
    // take the name of another either.
    m_cad.SemRepetir(kDesBcoCadBco, s("Esse BANCO/CONTA já está cadastrado. Utilize outra descrição. (tecle \"ESC\" para cancelar)"));
    m_cad.PerguntaFechar = s("Deseja salvar as alterações no cadastro de BANCO/CONTA?");
    m_cad.AposInserir = [](TCadastro& c) { c.DefineValor(kTarBltCadBco, 0.0); };
    m_cad.AntesDeEditar = [](TCadastro& c) {
        return c.Chave() == ContasBancarias::kCaixaInterno ? s("O BANCO/CONTA - CAIXA INTERNO não pode ser alterado.") : QString();
    };
    m_cad.AntesDeSalvar = [this](TCadastro&) { return antesDeSalvar(); };
}

QString TCadBco::antesDeSalvar()
{
    // A fee typed as text is read as the column reads it; one that is no number is the column
    // check's to refuse.
    const Colunas::TResultado r =
        Colunas::Verifica(m_p.DBAUTO(), QStringLiteral("TAB_CAD_BCO"), kTarBltCadBco, m_cad.Valor(kTarBltCadBco));
    if (r.bAceito && r.valor.isValid() && !r.valor.isNull() && TCentavos::DeColuna(r.valor).Negativo()) {
        m_cad.RecusaNoCampo(kTarBltCadBco);
        return s("A tarifa do BOLETO não pode ser menor que zero.");
    }
    return QString();
}

bool TCadBco::Exclui()
{
    IMensagens& msg = m_p.Mensagens();
    if (m_cad.Estado() == TEstadoCadastro::Inserindo)
        m_cad.Cancela();
    if (m_cad.Chave() <= 0) {
        msg.Erro(s("Nenhum BANCO/CONTA selecionado para ser apagado."));
        return false;
    }
    if (m_cad.Chave() == ContasBancarias::kCaixaInterno) {
        msg.Aviso(s("Esse BANCO/CONTA não pode ser apagado."), kAviso);
        return false;
    }
    m_cad.Cancela();
    if (ContasBancarias::EmUso(m_p, m_cad.Chave())) {
        msg.Informacao(s("Esse BANCO/CONTA já foi utilizado, portanto, não poderá ser apagado."), kInformacao);
        return false;
    }
    if (!m_cad.Exclui())
        return false;
    msg.Informacao(s("O BANCO/CONTA foi excluído com sucesso."), kInformacao);
    return true;
}

bool TCadBco::PodeTransferir()
{
    if (!Cartoes::PodeTransferir(m_p, m_cad, s("Nenhum BANCO/CONTA selecionado para ser apagado.")))
        return false;
    const bool bInterna = Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_CTA_INT FROM TAB_CAD_BCO WHERE CM_COD_BCO = ?"), {m_cad.Chave()})
                              .toString()
                              .trimmed()
                          == QStringLiteral("S");
    if (m_cad.Chave() == ContasBancarias::kCaixaInterno || bInterna) {
        m_p.Mensagens().Aviso(s("Esse BANCO/CONTA não pode ser apagado."), kAviso);
        return false;
    }
    return true;
}

QString TCadBco::TextoTransferencia() const
{
    return s("Transferir contas do: ") + m_cad.Valor(kDesBcoCadBco).toString().trimmed();
}

bool TCadBco::Transfere(int iNova)
{
    const bool bFeito = Transferencia.Executa(m_cad.Chave(), iNova);
    m_cad.Abre();
    return bFeito;
}
