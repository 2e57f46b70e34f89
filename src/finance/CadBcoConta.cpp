#include "finance/CadBcoConta.h"

#include "finance/ContasBancarias.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "posting/Querys1.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QDateTime>

namespace {
const QString kNomeCta = QStringLiteral("CM_NOME_CTA");
const QString kDataSaldo = QStringLiteral("CM_DATA_SALDO");
const QString kSaldoIni = QStringLiteral("CM_SALDO_INI");
} // namespace

TCadBcoConta::TCadBcoConta(TDMPrincipal& principal)
    : Transferencia(principal),
      m_p(principal),
      m_cad(principal, TDefCadastro{QStringLiteral("TAB_CAD_BCO"), QStringLiteral("CM_COD_BCO"),
                                    {kNomeCta, QStringLiteral("CM_COD_TIP_BCO_CTA"), QStringLiteral("CM_TAR_BLT"),
                                     QStringLiteral("CM_TAR_DOC"), QStringLiteral("CM_TAR_TED"), kDataSaldo, kSaldoIni},
                                    QString()})
{
    const QString repetido = s("Já existe um BANCO/CONTA com esse \"NOME\". O sistema não permite BANCO/CONTA com nomes repetidos.");
    // Checked in any case of letters before the post (antesDeSalvar); this names the rule the
    // database holds, so its refusal gets the same notice.
    m_cad.SemRepetir(kNomeCta, repetido);
    m_cad.PerguntaFechar = s("Deseja salvar as alterações no cadastro de BANCO/CONTA?");
    m_cad.AposInserir = [this](TCadastro& c) {
        c.DefineValor(kDataSaldo, m_p.DataServidor());
        c.DefineValor(kSaldoIni, 0.0);
    };
    m_cad.AntesDeSalvar = [this](TCadastro&) { return antesDeSalvar(); };
    m_cad.AposGravar = [this](TCadastro& c) {
        TFrmQuerys1 lancamentos(m_p);
        lancamentos.LancaSaldoInicial(c.UltimaChave(), c.Valor(kDataSaldo).toDateTime(), TCentavos::DeReais(c.Valor(kSaldoIni).toDouble()));
    };
}

void TCadBcoConta::Abre()
{
    m_tipos = ContasBancarias::Tipos(m_p);
    m_cad.Abre();
}

QString TCadBcoConta::antesDeSalvar()
{
    const bool inserindo = m_cad.Estado() == TEstadoCadastro::Inserindo;
    if (!inserindo && m_cad.Chave() == ContasBancarias::kCaixaInterno)
        m_cad.DefineValor(kNomeCta, ContasBancarias::kNomeCaixaInterno);
    const QString nome = m_cad.Valor(kNomeCta).toString().toUpper();
    m_cad.DefineValor(kNomeCta, nome.isNull() ? QVariant() : QVariant(nome));
    if (nome.trimmed().isEmpty()) {
        m_cad.RecusaNoCampo(kNomeCta);
        return s("A descrição do BANCO/CONTA deve ser informada.");
    }
    if (m_cad.OutraLinhaCom(kNomeCta, nome, true)) {
        m_cad.RecusaNoCampo(kNomeCta);
        return s("Já existe um BANCO/CONTA com esse \"NOME\". O sistema não permite BANCO/CONTA com nomes repetidos.");
    }
    // The opening balance is the entry's amount: without a date it would have no day.
    if (m_cad.Valor(kDataSaldo).toDate().isNull())
        m_cad.DefineValor(kDataSaldo, m_p.DataServidor());
    if (m_cad.Valor(kSaldoIni).isNull() || m_cad.Valor(kSaldoIni).toString().trimmed().isEmpty())
        m_cad.DefineValor(kSaldoIni, 0.0);
    return QString();
}

bool TCadBcoConta::Apaga()
{
    IMensagens& msg = m_p.Mensagens();
    if (m_cad.Estado() == TEstadoCadastro::Inserindo) {
        m_cad.Cancela();
        return false;
    }
    if (m_cad.Chave() <= 0)
        return false;
    if (m_cad.Chave() == ContasBancarias::kCaixaInterno) {
        msg.Aviso(s("O BANCO/CONTA CAIXA INTERNO não pode ser apagado."), kAviso);
        return false;
    }
    m_cad.Cancela();
    if (!zeraSaldo())
        return false;
    if (ContasBancarias::EmUso(m_p, m_cad.Chave())) {
        msg.Aviso(s("Esse BANCO/CONTA está sendo utilizado, portanto não pode ser apagado. Utilize a função de transferir e "
                    "apagar."),
                  kAviso);
        return false;
    }
    if (!msg.Pergunta(s("Deseja apagar esse BANCO/CONTA?"), kPergunta))
        return false;
    return m_cad.Exclui();
}

// An account is deleted only with its opening balance at 0 (which removes its entry): asked, and
// saved so on Yes.
bool TCadBcoConta::zeraSaldo()
{
    IMensagens& msg = m_p.Mensagens();
    if (TCentavos::DeColuna(m_cad.Valor(kSaldoIni)).Zero())
        return true;
    msg.Aviso(s("O SALDO INICIAL deve ser zero antes de apagar o BANCO/CONTA."), kAviso);
    if (!msg.Pergunta(s("Deseja zerar o SALDO INICIAL agora?"), s("Perguta")))
        return false;
    m_cad.DefineValor(kSaldoIni, 0.0);
    return m_cad.Salva();
}

bool TCadBcoConta::PodeTransferir()
{
    if (!Cartoes::PodeTransferir(m_p, m_cad, QString()))
        return false;
    if (m_cad.Chave() == ContasBancarias::kCaixaInterno) {
        m_p.Mensagens().Aviso(s("O BANCO/CONTA CAIXA INTERNO não pode ser apagado."), kAviso);
        return false;
    }
    if (!zeraSaldo())
        return false;
    if (!ContasBancarias::EmUso(m_p, m_cad.Chave())) {
        if (m_p.Mensagens().Pergunta(s("Deseja apagar esse BANCO/CONTA?"), kPergunta))
            m_cad.Exclui();
        return false;
    }
    return true;
}

QString TCadBcoConta::TextoTransferencia() const
{
    return s("Transferir contas do: ") + m_cad.Valor(kNomeCta).toString().trimmed();
}

bool TCadBcoConta::Transfere(int iNova)
{
    const QString sNome = m_cad.Valor(kNomeCta).toString().trimmed();
    if (!m_p.Mensagens().Pergunta(s("Confirma a exclusão do BANCO/CONTA[") + sNome
                                      + s("] e a transferência das contas para o BANCO/CONTA selecionado?"),
                                  kPergunta))
        return false;
    const bool bFeito = Transferencia.Executa(m_cad.Chave(), iNova);
    m_cad.Abre();
    return bFeito;
}
