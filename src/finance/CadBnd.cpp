#include "finance/CadBnd.h"

#include "database/ErroBanco.h"
#include "finance/Cartoes.h"
#include "finance/ContasBancarias.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QSqlQuery>

namespace {
const QString kNomBnd = QStringLiteral("CM_NOM_BND");
const QString kCnpjCred = QStringLiteral("CM_CNPJ_CRED");
const QString kCodCrednc = QStringLiteral("CM_COD_CREDNC");
} // namespace

TCadBnd::TCadBnd(TDMPrincipal& principal)
    : m_p(principal),
      m_cad(principal, TDefCadastro{QStringLiteral("TAB_CAD_BND"), QStringLiteral("CM_COD_BND"),
                                    {kNomBnd, QStringLiteral("CM_BND_NFCE"), kCodCrednc, kCnpjCred}, QStringLiteral("CM_COD_BND")})
{
    // Checked before the post (antesDeSalvar); this names the rule the database holds.
    m_cad.SemRepetir(kNomBnd, s("Essa BANDEIRA já está cadastrada. Utilize outra descrição."));
    m_cad.PerguntaFechar = s("Deseja salvar as alterações no cadastro de bandeiras?");
    m_cad.AposInserir = [](TCadastro& c) { c.DefineValor(QStringLiteral("CM_BND_NFCE"), QStringLiteral("99")); };
    m_cad.AntesDeSalvar = [this](TCadastro&) { return antesDeSalvar(); };
    m_cad.AposGravar = [this](TCadastro&) { aposGravar(); };
    QObject::connect(&m_cad, &TCadastro::EstadoMudou, &m_cad, [this] {
        if (m_cad.Estado() == TEstadoCadastro::Editando && !m_cad.Modificado())
            sBnd = m_cad.Valor(kNomBnd).toString();
    });
}

const QList<QPair<QString, QString>>& TCadBnd::BandeirasNFCe()
{
    static const QList<QPair<QString, QString>> b{{QStringLiteral("01"), s("01 - VISA")},
                                                  {QStringLiteral("02"), s("02 - MASTERCARD")},
                                                  {QStringLiteral("03"), s("03 - AMERICAN EXPRESS")},
                                                  {QStringLiteral("04"), s("04 - SOROCRED")},
                                                  {QStringLiteral("99"), s("99 - OUTROS")}};
    return b;
}

void TCadBnd::Abre()
{
    m_credenciadoras.clear();
    QSqlQuery q(m_p.DBAUTO());
    q.setForwardOnly(true);
    Executa(q, QStringLiteral("SELECT CM_COD_CREDNC, CM_NOME FROM TAB_CREDNC_CARTAO ORDER BY CM_COD_CREDNC"));
    while (q.next())
        m_credenciadoras.append({q.value(0).toString(), q.value(1).toString()});
    m_cad.Abre();
}

bool TCadBnd::DefineCredenciadora(const QString& sCodCrednc)
{
    if (!m_cad.DefineValor(kCodCrednc, sCodCrednc.isEmpty() ? QVariant() : QVariant(sCodCrednc)))
        return false;
    // A new brand keeps what was typed; a stored one under edit gets the acquirer's CNPJ.
    if (m_cad.Estado() != TEstadoCadastro::Editando)
        return true;
    if (!m_cad.Valor(kCnpjCred).toString().trimmed().isEmpty())
        return true;
    QSqlQuery q(m_p.DBAUTO());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT CM_CNPJ FROM TAB_CREDNC_CARTAO WHERE CM_COD_CREDNC = ?"));
    q.addBindValue(sCodCrednc);
    Executa(q);
    if (q.next() && !q.value(0).toString().trimmed().isEmpty())
        m_cad.DefineValor(kCnpjCred, q.value(0).toString());
    return true;
}

QString TCadBnd::antesDeSalvar()
{
    const bool inserindo = m_cad.Estado() == TEstadoCadastro::Inserindo;
    m_bRenomeou = false;
    m_cad.RecusaNoCampo(kNomBnd);
    const QString vazia = s("A descrição da \"BANDEIRA\", deve ser preenchida.");
    QString nome = m_cad.Valor(kNomBnd).toString();
    if (nome.trimmed().isEmpty())
        return vazia;
    nome = nome.toUpper().remove(QLatin1Char('-'));
    m_cad.DefineValor(kNomBnd, nome);
    // "---" is no name either.
    if (nome.trimmed().isEmpty())
        return vazia;
    // The acquirer's CNPJ by the core's rule (what the mask shows of an empty one is none), an
    // alphanumeric one kept with its capitals.
    QString sCnpj;
    if (!Texto::CnpjDoCadastro(m_cad.Valor(kCnpjCred).toString(), sCnpj)) {
        m_cad.RecusaNoCampo(kCnpjCred);
        return s("O CNPJ informado está incorreto. Dados não foram salvos.");
    }
    if (!sCnpj.isEmpty())
        m_cad.DefineValor(kCnpjCred, sCnpj);
    else if (!m_cad.Valor(kCnpjCred).isNull())
        m_cad.DefineValor(kCnpjCred, QVariant());
    if (m_cad.OutraLinhaCom(kNomBnd, nome))
        return s("Essa BANDEIRA já está cadastrada. Utilize outra descrição.");
    if (!inserindo && nome != sBnd) {
        if (m_p.Mensagens().Pergunta(s("Ao alterar a BANDEIRA, essa alteração vai ocorrer em todos os locais onde essa BANDEIRA foi "
                                       "utilizada.\rDeseja alterar a BANDEIRA?"),
                                     kPergunta))
            m_bRenomeou = true;
        else
            m_cad.DefineValor(kNomBnd, sBnd);
    }
    m_cad.RecusaNoCampo(QString());
    return QString();
}

void TCadBnd::aposGravar()
{
    if (!m_bRenomeou || m_cad.Estado() != TEstadoCadastro::Editando)
        return;
    const QVariantMap valores{{QStringLiteral("NOME"), m_cad.Valor(kNomBnd)}, {QStringLiteral("COD"), m_cad.UltimaChave()}};
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("UPDATE TAB_CAD_CARD SET CM_BND_CARD = :NOME WHERE CM_COD_BND = :COD"));
    q.bindValue(QStringLiteral(":NOME"), valores.value(QStringLiteral("NOME")));
    q.bindValue(QStringLiteral(":COD"), valores.value(QStringLiteral("COD")));
    Executa(q);
    Cartoes::AtualizaPagamentos(m_p, {{QStringLiteral("CM_BND_CARD"), valores.value(QStringLiteral("NOME"))}},
                                QStringLiteral("CM_COD_BND"), valores.value(QStringLiteral("COD")));
}

bool TCadBnd::Exclui()
{
    IMensagens& msg = m_p.Mensagens();
    if (m_cad.Estado() == TEstadoCadastro::Inserindo)
        m_cad.Cancela();
    if (m_cad.Chave() <= 0) {
        msg.Erro(s("Nenhuma BANDEIRA selecionada para ser apagada."));
        return false;
    }
    m_cad.Cancela();
    if (ContasBancarias::UsadoEm(m_p, QStringLiteral("TAB_CAD_CARD"), QStringLiteral("CM_COD_BND"), m_cad.Chave())
        || Cartoes::PagamentoUsa(m_p, QStringLiteral("CM_COD_BND"), m_cad.Chave())) {
        msg.Informacao(s("Essa BANDEIRA já foi utilizada portanto não pode ser apagada.\rVocê pode utilizar a função de EXCLUIR E "
                         "TRANSFERIR para outra BANDEIRA."),
                       kInformacao);
        return false;
    }
    if (!m_cad.Exclui())
        return false;
    msg.Informacao(s("BANDEIRA excluída com sucesso."), kInformacao);
    return true;
}

bool TCadBnd::PodeTransferir()
{
    return Cartoes::PodeTransferir(m_p, m_cad, s("Nenhuma BANDEIRA selecionada para ser apagada."));
}

QString TCadBnd::TextoTransferencia() const
{
    return s("Transferir bandeira: ") + m_cad.Valor(kNomBnd).toString() + s(" para... (selecione abaixo)");
}

bool TCadBnd::Transfere(int iNova)
{
    const QVariantMap nova = Cartoes::LinhaDestino(m_p, m_cad, iNova, {kNomBnd});
    if (nova.isEmpty())
        return false;
    const QVariantMap valores{{QStringLiteral("NOVA"), iNova}, {QStringLiteral("NOME"), nova.value(kNomBnd)}, {QStringLiteral("ANTIGA"), m_cad.Chave()}};
    Cartoes::ConcluiTransferencia(
        m_p, m_cad, iNova,
        [&] {
            QSqlQuery q(m_p.DBAUTO());
            q.prepare(QStringLiteral("UPDATE TAB_CAD_CARD SET CM_COD_BND = :NOVA, CM_BND_CARD = :NOME WHERE CM_COD_BND = :ANTIGA"));
            for (auto it = valores.cbegin(); it != valores.cend(); ++it)
                q.bindValue(QLatin1Char(':') + it.key(), it.value());
            Executa(q);
            Cartoes::AtualizaPagamentos(m_p,
                                        {{QStringLiteral("CM_COD_BND"), valores.value(QStringLiteral("NOVA"))},
                                         {QStringLiteral("CM_BND_CARD"), valores.value(QStringLiteral("NOME"))}},
                                        QStringLiteral("CM_COD_BND"), valores.value(QStringLiteral("ANTIGA")));
        },
        QStringLiteral("Transf Bandeira"), s("BANDEIRA excluída e pagamentos transferidos com sucesso!"));
    return true;
}
