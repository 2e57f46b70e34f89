#include "finance/CadOperadora.h"

#include "database/ErroBanco.h"
#include "finance/Cartoes.h"
#include "finance/ContasBancarias.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QSqlQuery>

namespace {
const QString kNomOpe = QStringLiteral("CM_NOM_OPE");
const QString kDesBcoOpe = QStringLiteral("CM_DES_BCO");
const QString kCodBcoOpe = QStringLiteral("CM_COD_BCO");
} // namespace

TCadOperadora::TCadOperadora(TDMPrincipal& principal)
    : m_p(principal),
      m_cad(principal, TDefCadastro{QStringLiteral("TAB_CAD_OPE"), QStringLiteral("CM_COD_OPE"), {kNomOpe, kDesBcoOpe, kCodBcoOpe},
                                    QStringLiteral("CM_COD_OPE")})
{
    // Checked before the post (antesDeSalvar); this names the rule the database holds.
    m_cad.SemRepetir(kNomOpe, s("Essa operadora já foi cadastrada. O programa não permite operadoras iguais."));
    m_cad.MsgChave = s("Não foi possível salvar o registro tente novamente.");
    m_cad.PerguntaFechar = s("Deseja salvar as alterações no cadastro de operadoras?");
    m_cad.AntesDeSalvar = [this](TCadastro&) { return antesDeSalvar(); };
    m_cad.AposGravar = [this](TCadastro&) { aposGravar(); };
    QObject::connect(&m_cad, &TCadastro::EstadoMudou, &m_cad, [this] {
        if (m_cad.Estado() == TEstadoCadastro::Editando && !m_cad.Modificado()) {
            sOpe = m_cad.Valor(kNomOpe).toString();
            iCodBcoAnt = m_cad.Valor(kCodBcoOpe).isNull() ? -1 : m_cad.Valor(kCodBcoOpe).toInt();
        }
    });
}

void TCadOperadora::Abre()
{
    ReleContas();
    m_cad.Abre();
}

void TCadOperadora::ReleContas()
{
    m_contas = ContasBancarias::Nomes(m_p);
}

QString TCadOperadora::antesDeSalvar()
{
    IMensagens& msg = m_p.Mensagens();
    const bool inserindo = m_cad.Estado() == TEstadoCadastro::Inserindo;
    m_bRenomeou = false;
    m_cad.RecusaNoCampo(kNomOpe);
    if (m_cad.Valor(kNomOpe).toString().trimmed().isEmpty())
        return s("Operadora deve ser preenchida.");
    const QString nome = Cartoes::MaiusculasAZ(m_cad.Valor(kNomOpe).toString());
    m_cad.DefineValor(kNomOpe, nome);
    const int iCodBco = ContasBancarias::CodigoPeloNome(m_p, m_cad.Valor(kDesBcoOpe).toString());
    if (iCodBco <= 0) {
        m_cad.RecusaNoCampo(kDesBcoOpe);
        return s("O BANCO/CONTA selecionado não foi encontrado no cadastro de bancos/conta, favor selecionar novamente.");
    }
    m_cad.DefineValor(kCodBcoOpe, iCodBco);
    if (m_cad.OutraLinhaCom(kNomOpe, nome))
        return inserindo ? s("Essa operadora já foi cadastrada. O programa não permite operadoras iguais.")
                         : s("Essa operadora ja foi cadastrada. O programa não permite operadoras iguais.");
    if (!inserindo && nome != sOpe) {
        if (msg.Pergunta(s("Ao alterar a OPERADORA, essa alteração vai ocorrer em todos os locais onde essa OPERADORA foi "
                           "utilizada.\rDeseja alterar a OPERADORA?"),
                         kPergunta))
            m_bRenomeou = true;
        else
            m_cad.DefineValor(kNomOpe, sOpe);
    }
    m_cad.RecusaNoCampo(QString());
    return QString();
}

void TCadOperadora::aposGravar()
{
    if (m_cad.Estado() != TEstadoCadastro::Editando)
        return;
    const int iCod = m_cad.UltimaChave();
    const QString nome = m_cad.Valor(kNomOpe).toString();
    const int iCodBco = m_cad.Valor(kCodBcoOpe).toInt();
    // The cards copy the operator's name and account; the payments its name.
    if (m_bRenomeou || iCodBco != iCodBcoAnt) {
        QSqlQuery q(m_p.DBAUTO());
        q.prepare(QStringLiteral("UPDATE TAB_CAD_CARD SET CM_NOM_OPE = :NOME, CM_COD_BCO = :BCO WHERE CM_COD_OPE = :COD"));
        q.bindValue(QStringLiteral(":NOME"), nome);
        q.bindValue(QStringLiteral(":BCO"), iCodBco);
        q.bindValue(QStringLiteral(":COD"), iCod);
        Executa(q);
    }
    if (m_bRenomeou)
        Cartoes::AtualizaPagamentos(m_p, {{kNomOpe, nome}}, QStringLiteral("CM_COD_OPE"), iCod);
}

bool TCadOperadora::PodeTransferir()
{
    return Cartoes::PodeTransferir(m_p, m_cad, QString());
}

QString TCadOperadora::TextoTransferencia() const
{
    return s("Transferir operadora: ") + m_cad.Valor(kNomOpe).toString() + s(" para... (selecione abaixo)");
}

bool TCadOperadora::Transfere(int iNova)
{
    const QVariantMap nova = Cartoes::LinhaDestino(m_p, m_cad, iNova, {kNomOpe, kCodBcoOpe});
    if (nova.isEmpty())
        return false;
    const QVariantMap valores{{QStringLiteral("NOVA"), iNova},
                              {QStringLiteral("NOME"), nova.value(kNomOpe)},
                              {QStringLiteral("BCO"), nova.value(kCodBcoOpe)},
                              {QStringLiteral("ANTIGA"), m_cad.Chave()}};
    Cartoes::ConcluiTransferencia(
        m_p, m_cad, iNova,
        [&] {
            // The cards take the operator with its name and account; the payments its name.
            QSqlQuery q(m_p.DBAUTO());
            q.prepare(QStringLiteral("UPDATE TAB_CAD_CARD SET CM_COD_OPE = :NOVA, CM_NOM_OPE = :NOME, CM_COD_BCO = :BCO "
                                     "WHERE CM_COD_OPE = :ANTIGA"));
            for (auto it = valores.cbegin(); it != valores.cend(); ++it)
                q.bindValue(QLatin1Char(':') + it.key(), it.value());
            Executa(q);
            Cartoes::AtualizaPagamentos(m_p,
                                        {{QStringLiteral("CM_COD_OPE"), valores.value(QStringLiteral("NOVA"))},
                                         {kNomOpe, valores.value(QStringLiteral("NOME"))}},
                                        QStringLiteral("CM_COD_OPE"), valores.value(QStringLiteral("ANTIGA")));
        },
        QStringLiteral("Transf Operadora"), s("Operadora excluída e pagamentos transferidos com sucesso!"));
    return true;
}
