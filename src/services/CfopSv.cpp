#include "services/CfopSv.h"

#include "database/ErroBanco.h"
#include "ui/Cadastro.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace {

const QString kCfopCfopSv = QStringLiteral("CM_CFOP");
const QString kDescricaoCfopSv = QStringLiteral("CM_DES_CRI");
const QString kPadraoCfopSv = QStringLiteral("CM_CFOP_PDR");

} // namespace

TCfopSv::TCfopSv(TDMPrincipal& principal, QObject* parent) : QObject(parent), m_p(principal)
{
    m_cad = std::make_unique<TCadastro>(
        m_p, TDefCadastro{QStringLiteral("TAB_CFOP_SV"), QStringLiteral("CM_COD_CFOP_SV"),
                          {kCfopCfopSv, kDescricaoCfopSv, QStringLiteral("CM_COD_SV"), kPadraoCfopSv},
                          QStringLiteral("CM_COD_CFOP_SV"), QStringLiteral("CM_COD_SV = :CODSV"),
                          {{QStringLiteral("CODSV"), 0}}});
    m_cad->MsgChave = s("Não foi possível salvar o registro. Tente novamente");
    m_cad->Maiusculas(kDescricaoCfopSv);
    m_cad->Rotulo(kCfopCfopSv, QStringLiteral("CFOP"));
    m_cad->Rotulo(kDescricaoCfopSv, s("Descrição"));
    m_cad->PerguntaFechar = s("Deseja salvar as alterações no cadastro de CFOPs do serviço?");
    m_cad->AposInserir = [this](TCadastro& c) {
        c.DefineValor(QStringLiteral("CM_COD_SV"), m_iCodSv);
        c.DefineValor(kPadraoCfopSv, QStringLiteral("N"));
    };
    m_cad->AntesDeSalvar = [this](TCadastro&) { return antesDeSalvar(); };
}

TCfopSv::~TCfopSv() = default;

void TCfopSv::Carrega(int iCodSv)
{
    m_iCodSv = iCodSv > 0 ? iCodSv : 0;
    m_cad->DefineParametro(QStringLiteral("CODSV"), m_iCodSv);
    m_cad->Abre();
}

bool TCfopSv::guardas()
{
    if (m_iCodSv <= 0) {
        m_p.Mensagens().Aviso(s("Cadastre um serviço antes de utilizar essa função."), QStringLiteral("AVISO"));
        return false;
    }
    if (ServicoInativo && ServicoInativo()) {
        m_p.Mensagens().Aviso(s("Esse serviço está INATIVO. Para utilizar essa função você deve ativar esse serviço "
                                "desmarcando a opção SERVIÇO INATIVO."),
                              kAviso);
        return false;
    }
    return true;
}

bool TCfopSv::Novo()
{
    if (!guardas())
        return false;
    return m_cad->Novo();
}

bool TCfopSv::repete(const QString& coluna, const QString& valor) const
{
    QSqlQuery q(m_p.DBAUTO());
    // The column is one of this file's two names.
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM TAB_CFOP_SV WHERE CM_COD_SV = :SV AND TRIM(%1) = :VALOR "
                             "AND CM_COD_CFOP_SV <> :CHAVE")
                  .arg(coluna));
    q.bindValue(QStringLiteral(":SV"), m_iCodSv);
    q.bindValue(QStringLiteral(":VALOR"), valor);
    q.bindValue(QStringLiteral(":CHAVE"), m_cad->Estado() == TEstadoCadastro::Inserindo ? -1 : m_cad->Chave());
    Executa(q);
    return q.next() && q.value(0).toInt() > 0;
}

QString TCfopSv::antesDeSalvar()
{
    TCadastro& c = *m_cad;
    if (m_iCodSv <= 0)
        return s("Cadastre um serviço antes de utilizar essa função.");
    const QString cfop = c.Valor(kCfopCfopSv).toString().trimmed();
    if (cfop.size() != 4) {
        c.RecusaNoCampo(kCfopCfopSv);
        return s("O CFOP deve ser informado com 4 digitos.");
    }
    // Digits only: a sign or a blank inside is no CFOP.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{4}$"));
    if (!digitos.match(cfop).hasMatch()) {
        c.RecusaNoCampo(kCfopCfopSv);
        return s("O CFOP deve conter apenas números.");
    }
    c.DefineValor(kCfopCfopSv, cfop);
    const QString descricao = c.Valor(kDescricaoCfopSv).toString().trimmed();
    if (descricao.isEmpty()) {
        c.RecusaNoCampo(kDescricaoCfopSv);
        return s("Uma DESCRIÇÃO do CFOP deve ser informada (Exemplo: VENDA, VENDA PARA FORA DO ESTADO, VENDA COM ST, "
                 "DEVOLUÇÃO ).");
    }
    c.DefineValor(kDescricaoCfopSv, descricao);
    if (repete(kCfopCfopSv, cfop)) {
        c.RecusaNoCampo(kCfopCfopSv);
        return s("Esse CFOP já foi cadastrado para esse serviço, o programa não permite CFOPs repetidos.");
    }
    if (repete(kDescricaoCfopSv, descricao)) {
        c.RecusaNoCampo(kDescricaoCfopSv);
        return s("Essa descrição de CFOP já foi cadastrada para esse serviço, o programa não permite descrições "
                 "repetidas.");
    }
    if (c.Valor(kPadraoCfopSv).toString().trimmed() != QLatin1String("S"))
        c.DefineValor(kPadraoCfopSv, QStringLiteral("N"));
    c.DefineValor(QStringLiteral("CM_COD_SV"), m_iCodSv);
    return {};
}

bool TCfopSv::Salva()
{
    return m_cad->Salva();
}

void TCfopSv::Cancela()
{
    m_cad->Cancela();
}

bool TCfopSv::Exclui()
{
    if (m_cad->Pendente() || m_cad->Chave() <= 0) {
        m_p.Mensagens().Aviso(s("Nenhum CFOP selecionado para ser excluído"), kAviso);
        return false;
    }
    if (!m_p.Mensagens().Pergunta(s("Deseja excluir o CFOP selecionado?"), kPergunta))
        return false;
    if (!m_cad->Exclui())
        return false;
    m_p.Mensagens().Aviso(s("O CFOP foi excluído."), kAviso);
    return true;
}

bool TCfopSv::AlternaPadrao(int linha)
{
    if (linha < 0 || linha >= m_cad->Quantidade() || !m_cad->Posiciona(linha))
        return false;
    const bool padrao = m_cad->Valor(kPadraoCfopSv).toString().trimmed() == QLatin1String("S");
    return m_cad->DefineValor(kPadraoCfopSv, padrao ? QStringLiteral("N") : QStringLiteral("S"));
}

bool TCfopSv::Pendente() const
{
    return m_cad->Pendente();
}

bool TCfopSv::VerificaSalvar()
{
    if (!m_cad->Pendente())
        return true;
    if (!m_cad->Modificado()) {
        m_cad->Cancela();
        return true;
    }
    if (m_p.Mensagens().Pergunta(m_cad->PerguntaFechar, kPergunta))
        return m_cad->Salva();
    m_cad->Cancela();
    return true;
}

QString TCfopSv::CampoRecusado() const
{
    return m_cad->CampoRecusado();
}
