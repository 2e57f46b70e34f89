#include "finance/CadCard.h"

#include "database/Colunas.h"
#include "database/ErroBanco.h"
#include "finance/Cartoes.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QSqlQuery>

namespace {
const QString kBndCard = QStringLiteral("CM_BND_CARD");
const QString kTipCard = QStringLiteral("CM_TIP_CARD");
const QString kTarIfa = QStringLiteral("CM_TAR_IFA");
const QString kRcbDia = QStringLiteral("CM_RCB_DIA");
const QString kNomOpeCard = QStringLiteral("CM_NOM_OPE");
const QString kCodBndCard = QStringLiteral("CM_COD_BND");
const QString kCodOpeCard = QStringLiteral("CM_COD_OPE");
const QString kCodBcoCard = QStringLiteral("CM_COD_BCO");

int inteiroOuMenosUm(const QVariant& v)
{
    return v.isNull() ? -1 : v.toInt();
}
} // namespace

TCadCard::TCadCard(TDMPrincipal& principal)
    : m_p(principal),
      m_cad(principal, TDefCadastro{QStringLiteral("TAB_CAD_CARD"), QStringLiteral("CM_COD_CARD"),
                                    {kBndCard, kTipCard, kTarIfa, kRcbDia, kNomOpeCard, kCodBndCard, kCodOpeCard, kCodBcoCard},
                                    QStringLiteral("CM_BND_CARD, CM_COD_CARD")})
{
    m_cad.MsgChave = s("Não foi possível salvar o registro tente novamente.");
    m_cad.PerguntaFechar = s("Deseja salvar as alterações no cadastro de cartões?");
    m_cad.AposInserir = [](TCadastro& c) { c.DefineValor(kTarIfa, 0.0); };
    m_cad.AntesDeSalvar = [this](TCadastro&) { return antesDeSalvar(); };
    m_cad.AposGravar = [this](TCadastro&) { aposGravar(); };
    QObject::connect(&m_cad, &TCadastro::EstadoMudou, &m_cad, [this] {
        if (m_cad.Estado() == TEstadoCadastro::Editando && !m_cad.Modificado()) {
            iCodOpe = inteiroOuMenosUm(m_cad.Valor(kCodOpeCard));
            sOpe = m_cad.Valor(kNomOpeCard).toString();
            iCodBnd = inteiroOuMenosUm(m_cad.Valor(kCodBndCard));
            sBnd = m_cad.Valor(kBndCard).toString();
        }
    });
}

void TCadCard::Abre()
{
    m_operadoras = Cartoes::NomesOperadoras(m_p);
    m_bandeiras = Cartoes::NomesBandeiras(m_p);
    // Read again after the brands' or operators' register: the card being typed stays.
    m_cad.Rele();
    if (m_cad.Vazio())
        m_cad.Novo();
}

QString TCadCard::AjudaDias(bool bDoRotulo)
{
    const QString momento = bDoRotulo ? s("recebimento") : s("pagamento");
    return s("A coluna RECEBIMENTO/DIA pode ser preenchida da seguinte maneira:\r\rTipo: DÉBITO\r1; - BOM PARA um dia depois da "
             "data de %1.\r\rTipo: CRÉDITO\r30; - BOM PARA trinta dias depois da data do %1.\r\rTipo: PARCELA\r30;30; - BOM PARA "
             "da primeira parcela para 30 dias / segunda parcela para 60 dias e assim por diante.")
        .arg(momento);
}

QString TCadCard::NormalizaDias(const QString& sTipo, const QString& sDias, QString& sRecusa, QString& sTitulo)
{
    sRecusa.clear();
    sTitulo = kInformacao;
    QString dias = sDias.trimmed();
    if (!dias.endsWith(QLatin1Char(';')))
        dias += QLatin1Char(';');
    const int numeros = dias.count(QLatin1Char(';'));
    if (sTipo == s("DÉBITO") && numeros > 1)
        sRecusa = s("Para cartões de DÉBITO preencher apenas um dia de recebimento.\rExemplo:\rPara recebimento 1(um) dia após "
                    "data do pagamento preencher com: 1;");
    else if (Cartoes::RecebidoNumDia(sTipo) && numeros > 1)
        sRecusa = s("Para %1 preencher apenas um dia de recebimento.\rExemplo:\rPara recebimento no mesmo dia do pagamento "
                    "preencher com: 0;")
                      .arg(sTipo);
    else if (sTipo == s("CRÉDITO") && numeros > 1)
        sRecusa = s("Para cartões de CRÉDITO preencher apenas um dia de recebimento.\rExemplo:\rPara recebimento 30(trinta) "
                    "dias após data do pagamento preencher com: 30;");
    else if (sTipo == s("PARCELA") && numeros == 1)
        sRecusa = s("Para cartões PARCELA preencher com pelo menos 2(dois) dias de recebimento.\rExemplo:\rPara recebimento da "
                    "primeira parcela após 30(trinta) dias após data do pagamento e da segunda parcela após 30(trinta) dias da "
                    "primeira parcela preencher com: 30;30;");
    if (!sRecusa.isEmpty())
        return QString();
    // Every piece before the last ";" is a whole number of days; blanks around a piece are
    // skipped, an empty piece is none.
    for (const QString& parte : dias.chopped(1).split(QLatin1Char(';'))) {
        const QString n = parte.trimmed();
        bool ok = !n.isEmpty();
        for (QChar c : n)
            ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!ok || n.size() > 5) {
            sTitulo = kAviso;
            sRecusa = s("Dias de recebimento preenchidos de forma incorreta, verificar.");
            return QString();
        }
    }
    return dias;
}

bool TCadCard::repetido(const QString& sBandeira, const QString& sTipo, int iExceto)
{
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_CARD WHERE CM_BND_CARD = :BND AND CM_TIP_CARD = :TIPO AND CM_COD_CARD <> :COD"));
    q.bindValue(QStringLiteral(":BND"), sBandeira);
    q.bindValue(QStringLiteral(":TIPO"), sTipo);
    q.bindValue(QStringLiteral(":COD"), iExceto);
    Executa(q);
    return q.next() && q.value(0).toInt() > 0;
}

QString TCadCard::antesDeSalvar()
{
    IMensagens& msg = m_p.Mensagens();
    const bool inserindo = m_cad.Estado() == TEstadoCadastro::Inserindo;
    m_bTrocouBandeira = m_bTrocouOperadora = false;
    const QString bandeira = m_cad.Valor(kBndCard).toString();
    const QString operadora = m_cad.Valor(kNomOpeCard).toString();
    m_cad.RecusaNoCampo(kBndCard);
    if (bandeira.trimmed().isEmpty())
        return s("Bandeira do cartão deve ser preenchida.");
    m_cad.RecusaNoCampo(kNomOpeCard);
    if (operadora.trimmed().isEmpty())
        return s("Operadora do cartão deve ser selecionada.");
    {
        QSqlQuery q(m_p.DBAUTO());
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT FIRST 1 CM_COD_OPE, CM_COD_BCO FROM TAB_CAD_OPE WHERE CM_NOM_OPE = ? ORDER BY CM_COD_OPE"));
        q.addBindValue(operadora);
        Executa(q);
        if (!q.next())
            return s("Operadora selecionada não foi encontrada no cadastro de operadoras, favor selecionar novamente.");
        m_cad.DefineValor(kCodOpeCard, q.value(0));
        m_cad.DefineValor(kCodBcoCard, q.value(1));
    }
    {
        QSqlQuery q(m_p.DBAUTO());
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT FIRST 1 CM_COD_BND FROM TAB_CAD_BND WHERE CM_NOM_BND = ? ORDER BY CM_COD_BND"));
        q.addBindValue(bandeira);
        Executa(q);
        m_cad.RecusaNoCampo(kBndCard);
        if (!q.next())
            return s("Bandeira selecionada não foi encontrada no cadastro de bandeiras, favor selecionar novamente.");
        m_cad.DefineValor(kCodBndCard, q.value(0));
    }
    m_cad.RecusaNoCampo(kRcbDia);
    if (m_cad.Valor(kRcbDia).toString().trimmed().isEmpty())
        return AjudaDias(false);
    const QString tipo = m_cad.Valor(kTipCard).toString();
    m_cad.RecusaNoCampo(kTipCard);
    if (tipo.trimmed().isEmpty())
        return s("O tipo da bandeira deve ser selecionado.");
    QString recusa, titulo;
    const QString dias = NormalizaDias(tipo, m_cad.Valor(kRcbDia).toString(), recusa, titulo);
    m_cad.RecusaNoCampo(kRcbDia);
    if (!recusa.isEmpty()) {
        msg.Aviso(recusa, titulo);
        return QStringLiteral(" ");
    }
    m_cad.DefineValor(kRcbDia, dias);
    m_cad.RecusaNoCampo(kTarIfa);
    const QVariant tarifa = m_cad.Valor(kTarIfa);
    if (Colunas::Vazio(tarifa))
        return s("Tarifa do cartão deve ser preenchida.");
    // A fee typed as text is read as the column reads it; one that is no number is the column
    // check's to refuse.
    const Colunas::TResultado r = Colunas::Verifica(m_p.DBAUTO(), QStringLiteral("TAB_CAD_CARD"), kTarIfa, tarifa);
    if (r.bAceito && r.valor.isValid() && TCentavos::DeColuna(r.valor).Negativo())
        return s("Tarifa do cartão deve ser maior ou igual a zero.");
    // A fee of 100 % or more leaves nothing (or less than nothing) of each receipt.
    if (r.bAceito && r.valor.isValid() && TCentavos::DeColuna(r.valor) >= TCentavos::DeCentavos(10000))
        return s("Tarifa do cartão deve ser menor que 100%.");
    const QString repetida = s("Essa bandeira com esse tipo já foi cadastrada. O programa não permite BANDEIRAS + TIPO iguais.");
    m_cad.RecusaNoCampo(kBndCard);
    if (inserindo)
        return repetido(bandeira, tipo, -1) ? repetida : QString();
    if (m_cad.Valor(kCodBndCard).toInt() != iCodBnd) {
        if (msg.Pergunta(s("Ao alterar a BANDEIRA do cartão essa alteração vai ocorrer em todos os locais onde esse cartão foi "
                           "utilizado.\rDeseja alterar a bandeira desse cartão?"),
                         kPergunta)) {
            m_bTrocouBandeira = true;
        } else {
            m_cad.DefineValor(kCodBndCard, iCodBnd);
            m_cad.DefineValor(kBndCard, sBnd);
        }
    }
    if (m_cad.Valor(kCodOpeCard).toInt() != iCodOpe) {
        if (msg.Pergunta(s("Ao alterar a OPERADORA do cartão essa alteração vai ocorrer em todos os locais onde esse cartão foi "
                           "utilizado.\rDeseja alterar a OPERADORA desse cartão?"),
                         kPergunta)) {
            m_bTrocouOperadora = true;
        } else {
            m_cad.DefineValor(kCodOpeCard, iCodOpe);
            m_cad.DefineValor(kNomOpeCard, sOpe);
            QSqlQuery q(m_p.DBAUTO());
            q.setForwardOnly(true);
            q.prepare(QStringLiteral("SELECT CM_COD_BCO FROM TAB_CAD_OPE WHERE CM_COD_OPE = ?"));
            q.addBindValue(iCodOpe);
            Executa(q);
            if (q.next())
                m_cad.DefineValor(kCodBcoCard, q.value(0));
        }
    }
    if (repetido(m_cad.Valor(kBndCard).toString(), tipo, m_cad.Chave()))
        return repetida;
    m_cad.RecusaNoCampo(QString());
    return QString();
}

void TCadCard::aposGravar()
{
    if (m_cad.Estado() != TEstadoCadastro::Editando || (!m_bTrocouBandeira && !m_bTrocouOperadora))
        return;
    // The payments of the card copy its brand and operator.
    Cartoes::AtualizaPagamentos(m_p,
                                {{kCodBndCard, m_cad.Valor(kCodBndCard)},
                                 {kBndCard, m_cad.Valor(kBndCard)},
                                 {kCodOpeCard, m_cad.Valor(kCodOpeCard)},
                                 {kNomOpeCard, m_cad.Valor(kNomOpeCard)}},
                                QStringLiteral("CM_COD_CARD"), m_cad.UltimaChave());
}

bool TCadCard::Fecha()
{
    if (!m_cad.Fecha())
        return false;
    QSqlQuery q(m_p.DBAUTO());
    q.setForwardOnly(true);
    Executa(q, QStringLiteral("SELECT FIRST 1 1 FROM TAB_CAD_CARD GROUP BY CM_BND_CARD, CM_TIP_CARD HAVING COUNT(*) > 1"));
    if (!q.next())
        return true;
    m_p.Mensagens().Aviso(s("Existem cartões com BANDEIRA + TIPO iguais.\rO programa não permite BANDEIRAS + TIPO iguais.\r\rDICA: "
                            "Você pode utilizar o botão direito do mouse na grade de cartões para TRANSFERIR/EXCLUIR um cartão."),
                          kAviso);
    return false;
}

bool TCadCard::Apaga()
{
    IMensagens& msg = m_p.Mensagens();
    if (m_cad.Estado() == TEstadoCadastro::Inserindo)
        m_cad.Cancela();
    if (m_cad.Chave() <= 0) {
        msg.Informacao(s("Nenhuma bandeira a ser apagada."), kInformacao);
        return false;
    }
    m_cad.Cancela();
    if (Cartoes::PagamentoUsa(m_p, QStringLiteral("CM_COD_CARD"), m_cad.Chave())) {
        msg.Aviso(s("Esse cartão já foi utilizado. Portanto não pode ser excluído.\rVocê pode utilizar a função: Apagar e Transferir "
                    "para outro cartão."),
                  kAviso);
        return false;
    }
    if (!m_cad.Exclui())
        return false;
    msg.Informacao(s("Cartão apagado."), kInformacao);
    Abre();
    return true;
}

bool TCadCard::PodeTransferir()
{
    return Cartoes::PodeTransferir(m_p, m_cad, s("Nenhum CARTÃO selecionado para ser apagado."));
}

QString TCadCard::TextoTransferencia() const
{
    return s("Transferir CARTÃO: ") + m_cad.Valor(kBndCard).toString() + s(" para... (selecione abaixo)");
}

bool TCadCard::Transfere(int iNova)
{
    const QVariantMap nova = Cartoes::LinhaDestino(m_p, m_cad, iNova, {kCodBndCard, kBndCard, kTipCard, kCodOpeCard, kNomOpeCard});
    if (nova.isEmpty())
        return false;
    if (!m_p.Mensagens().Pergunta(s("Ao TRANSFERIR o cartão: ") + m_cad.Valor(kBndCard).toString() + s(" para: ")
                                      + nova.value(kBndCard).toString()
                                      + s("\ressa alteração ocorrerá em todos os locais onde esse cartão foi utilizado.\rDeseja "
                                          "TRANSFERIR o cartão?"),
                                  kPergunta))
        return false;
    const QVariantMap valores{{QStringLiteral("NOVA"), iNova},
                              {QStringLiteral("BND"), nova.value(kCodBndCard)},
                              {QStringLiteral("NOMEBND"), nova.value(kBndCard)},
                              {QStringLiteral("TIPO"), nova.value(kTipCard)},
                              {QStringLiteral("OPE"), nova.value(kCodOpeCard)},
                              {QStringLiteral("NOMEOPE"), nova.value(kNomOpeCard)},
                              {QStringLiteral("ANTIGA"), m_cad.Chave()}};
    Cartoes::ConcluiTransferencia(
        m_p, m_cad, iNova,
        [&] {
            Cartoes::AtualizaPagamentos(m_p,
                                        {{QStringLiteral("CM_COD_CARD"), valores.value(QStringLiteral("NOVA"))},
                                         {kCodBndCard, valores.value(QStringLiteral("BND"))},
                                         {kBndCard, valores.value(QStringLiteral("NOMEBND"))},
                                         {kTipCard, valores.value(QStringLiteral("TIPO"))},
                                         {kCodOpeCard, valores.value(QStringLiteral("OPE"))},
                                         {kNomOpeCard, valores.value(QStringLiteral("NOMEOPE"))}},
                                        QStringLiteral("CM_COD_CARD"), valores.value(QStringLiteral("ANTIGA")));
        },
        QStringLiteral("Transf Cartao"), s("CARTÃO excluído e pagamentos transferidos com sucesso!"));
    // The register with no card at all starts a new one.
    if (m_cad.Vazio())
        m_cad.Novo();
    return true;
}
