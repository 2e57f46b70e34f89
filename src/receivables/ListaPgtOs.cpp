#include "receivables/ListaPgtOs.h"

#include "core/FormaPagamento.h"
#include "database/Sql.h"
#include "money/PagamentosVenda.h"
#include "receivables/ParcelaCard.h"
#include "receivables/Parcelamento.h"
#include "receivables/PgtOs.h"
#include "ui/Cadastro.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "posting/Querys1.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QRegularExpression>

namespace {

const QStringList& camposListaPgtOs()
{
    static const QStringList c = {
        QStringLiteral("CM_TIP_PGT"),  QStringLiteral("CM_COD_CLI"),  QStringLiteral("CM_COD_OS"),
        QStringLiteral("CM_VAL_PGT"),  QStringLiteral("CM_DAT_PGT"),  QStringLiteral("CM_BOM_PAR"),
        QStringLiteral("CM_BAX_PGT"),  QStringLiteral("CM_LAN_FLX"),  QStringLiteral("CM_DAT_LMB"),
        QStringLiteral("CM_COD_BCO"),  QStringLiteral("CM_OBS"),      QStringLiteral("CM_COD_CARD"),
        QStringLiteral("CM_BND_CARD"), QStringLiteral("CM_TIP_CARD"), QStringLiteral("CM_TAR_IFA"),
        QStringLiteral("CM_NUM_APR"),  QStringLiteral("CM_VAL_CARD"), QStringLiteral("CM_NOM_BCO"),
        QStringLiteral("CM_NUM_AGC"),  QStringLiteral("CM_NUM_CHQ"),  QStringLiteral("CM_TAR_BLT"),
        QStringLiteral("CM_DES_CNT")};
    return c;
}

// A cell's value as a date: a date box gives a date, a stored row a date or a timestamp.
QDate dataListaPgtOs(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QString) {
        const QDate d = QDate::fromString(v.toString().left(10), Qt::ISODate);
        return d.isValid() ? d : QDate::fromString(v.toString().trimmed(), QStringLiteral("dd/MM/yyyy"));
    }
    return v.toDate();
}

// The typed or stored amount; what is no number counts as 0.
double numeroListaPgtOs(const QVariant& v)
{
    double d = 0;
    if (v.typeId() != QMetaType::QString)
        return v.toDouble();
    return Texto::LeNumero(v.toString().trimmed(), d) ? d : 0.0;
}

bool marcadoListaPgtOs(const QVariant& v)
{
    return v.toString().trimmed() == QLatin1String("S");
}

} // namespace

TListaPgtOs::TListaPgtOs(TDMPrincipal& principal, int iCodOS, const QString& sTipo, QObject* parent)
    : QObject(parent), m_p(principal), m_iCodOS(iCodOS), m_tipo(sTipo)
{
    TDefCadastro def{QStringLiteral("TAB_PGT_VND"),
                     QStringLiteral("CM_COD_PGT"),
                     camposListaPgtOs(),
                     QStringLiteral("CM_COD_PGT"),
                     QStringLiteral("CM_COD_OS = :OS AND CM_TIP_PGT = :TIPO"),
                     {{QStringLiteral("OS"), iCodOS}, {QStringLiteral("TIPO"), sTipo}},
                     {QStringLiteral("CM_NOS_NUM"), QStringLiteral("CM_CHQ_PGT")}};
    m_cad = new TCadastro(principal, def, this);
    // The payment rows have their one writer; the frame hands it the row it would have written.
    m_cad->InsereLinha = [this](const TCadastro::TColunasCadastro& colunas, QString* erro, QSqlError* recusa) {
        return TPagamentosVenda(m_p).InsereIncrementa(TLinhaDinheiro(colunas), erro, recusa);
    };
    m_cad->AlteraLinha = [this](int iCodPgt, const TCadastro::TColunasCadastro& colunas) {
        TPagamentosVenda(m_p).Altera(iCodPgt, TLinhaDinheiro(colunas));
    };

    m_cad->AposInserir = [this](TCadastro& c) {
        const QDateTime agora = m_p.DataHoraServidor();
        c.DefineValor(QStringLiteral("CM_TIP_PGT"), m_tipo);
        c.DefineValor(QStringLiteral("CM_DAT_PGT"), agora);
        if (m_tipo != Codigo(TFormaPagamento::Dinheiro))
            c.DefineValor(QStringLiteral("CM_BOM_PAR"), agora.date());
        c.DefineValor(QStringLiteral("CM_LAN_FLX"), QStringLiteral("S"));
        c.DefineValor(QStringLiteral("CM_BAX_PGT"), QStringLiteral("N"));
        c.DefineValor(QStringLiteral("CM_COD_BCO"), Parcelamento::ContaInterna(m_p));
        sBaxAnt = QStringLiteral("N");
    };
    m_cad->AntesDeEditar = [this](TCadastro& c) -> QString {
        if (m_tipo == Codigo(TFormaPagamento::Boleto) && !c.Valor(QStringLiteral("CM_NOS_NUM")).toString().trimmed().isEmpty())
            return kMsgBoletoEmitido();
        // The supplier holds that cheque: its value, dates and settlement are the payment's now.
        if (c.Valor(QStringLiteral("CM_CHQ_PGT")).toString().trimmed() == QLatin1String("S"))
            return kMsgChequeFornecedor();
        sBaxAnt = c.Valor(QStringLiteral("CM_BAX_PGT")).toString().trimmed();
        return {};
    };
    m_cad->AntesDeSalvar = [this](TCadastro&) { return regras(); };
    // The row and what it changes on the order commit together.
    m_cad->AposGravar = [this](TCadastro&) {
        if (!m_p.DM1)
            m_p.DM1 = new TFrmQuerys1(m_p, &m_p);
        m_p.DM1->StatusOS(m_iCodOS);
    };
    m_cad->AposSalvar = [this](TCadastro&) {
        TPgtOs(m_p, m_iCodOS).AvisaExcesso();
        emit Gravou();
    };
}

QString TListaPgtOs::kMsgBoletoEmitido()
{
    return s("Esse recebimento faz referência a um boleto emitido e não pode ser alterado.\n\n"
             "Para dar BAIXA nesse recebimento, acesse a aba: FINANCEIRO > BOLETOS.\n\n"
             "Você pode apagar esse BOLETO clicando com o botão direito do mouse na grade.");
}

QString TListaPgtOs::kMsgChequeFornecedor()
{
    return s("Esse cheque foi utilizado em um PAGAMENTO DE FORNECEDOR e não pode ser alterado.");
}

bool TListaPgtOs::AceitaDigitacao() const
{
    return m_tipo != Codigo(TFormaPagamento::Cartao);
}

void TListaPgtOs::Abre()
{
    m_cad->Abre();
}

bool TListaPgtOs::Pendente() const
{
    return m_cad->Pendente();
}

void TListaPgtOs::DefineOS(int iCodOS)
{
    m_iCodOS = iCodOS;
    m_cad->DefineParametro(QStringLiteral("OS"), iCodOS);
}

bool TListaPgtOs::Salva()
{
    if (m_cad->Pendente() && !m_cad->Modificado()) {
        m_cad->Cancela();
        return true;
    }
    return m_cad->Salva();
}

bool TListaPgtOs::Novo()
{
    if (!AceitaDigitacao())
        return false;
    return m_cad->Novo();
}

QString TListaPgtOs::regras()
{
    TCadastro& c = *m_cad;
    const bool bDin = m_tipo == Codigo(TFormaPagamento::Dinheiro);
    const bool bCar = m_tipo == Codigo(TFormaPagamento::Cartao);
    const bool bChq = m_tipo == Codigo(TFormaPagamento::Cheque);
    const bool bBlt = m_tipo == Codigo(TFormaPagamento::Boleto);

    // 1. kind and customer
    c.DefineValor(QStringLiteral("CM_TIP_PGT"), m_tipo);
    c.DefineValor(QStringLiteral("CM_COD_CLI"), TPgtOs(m_p, m_iCodOS).Cliente());

    // 2. value
    const TCentavos iValor = TCentavos::DeReais(numeroListaPgtOs(c.Valor(QStringLiteral("CM_VAL_PGT"))));
    if (!iValor.Positivo()) {
        c.RecusaNoCampo(QStringLiteral("CM_VAL_PGT"));
        if (bChq)
            return s("O valor do recebimento em CHEQUE deve ser maior que zero.");
        if (bBlt)
            return s("O valor do recebimento em BOLETO deve ser maior que zero.");
        return s("O valor do recebimento deve ser maior que zero.");
    }
    c.DefineValor(QStringLiteral("CM_VAL_PGT"), iValor.ParaColuna());

    // 3. receipt date, without its time
    const QDate data = dataListaPgtOs(c.Valor(QStringLiteral("CM_DAT_PGT")));
    if (!data.isValid()) {
        c.RecusaNoCampo(QStringLiteral("CM_DAT_PGT"));
        return s("A data do recebimento deve ser preenchida.");
    }
    c.DefineValor(QStringLiteral("CM_DAT_PGT"), QDateTime(data, QTime(0, 0)));

    // 4. good-for date
    QDate bomPara;
    if (!bDin) {
        bomPara = dataListaPgtOs(c.Valor(QStringLiteral("CM_BOM_PAR")));
        c.RecusaNoCampo(QStringLiteral("CM_BOM_PAR"));
        if (!bomPara.isValid())
            return s("A data de BOM PARA do recebimento deve ser preenchida.");
        if (data > bomPara)
            return s("A data de BOM PARA não pode ser menor que a data de recebimento.");
        c.DefineValor(QStringLiteral("CM_BOM_PAR"), bomPara);
    }

    // 5. card brand and net value
    if (bCar) {
        const QString sBandeira = c.Valor(QStringLiteral("CM_BND_CARD")).toString().trimmed();
        c.RecusaNoCampo(QStringLiteral("CM_COD_CARD"));
        if (sBandeira.isEmpty())
            return s("Selecione uma bandeira.");
        if (!Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT FIRST 1 1 FROM TAB_CAD_CARD WHERE TRIM(CM_BND_CARD) = ?"),
                           {sBandeira})
                 .isValid())
            return s("Selecione uma bandeira cadastrada.");
        const double dTarifa = c.Valor(QStringLiteral("CM_TAR_IFA")).toDouble();
        c.DefineValor(QStringLiteral("CM_VAL_CARD"), TParcelaCard::Liquido(iValor, dTarifa).ParaColuna());
    }

    // 6. cheque number
    if (bChq) {
        const QString sNum = c.Valor(QStringLiteral("CM_NUM_CHQ")).toString().trimmed();
        if (!sNum.isEmpty()) {
            static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
            if (!digitos.match(sNum).hasMatch()) {
                c.RecusaNoCampo(QStringLiteral("CM_NUM_CHQ"));
                return s("Numero do cheque invalido, digite apenas numeros.");
            }
            QString curto = sNum;
            while (curto.size() > 1 && curto.startsWith(QLatin1Char('0')))
                curto.remove(0, 1);
            c.DefineValor(QStringLiteral("CM_NUM_CHQ"), curto);
        }
    }

    // 7. settling with a good-for date other than today
    if (!bDin && sBaxAnt != QLatin1String("S") && marcadoListaPgtOs(c.Valor(QStringLiteral("CM_BAX_PGT")))) {
        const QDate hoje = m_p.DataServidor();
        if (bomPara != hoje
            && m_p.Mensagens().Pergunta(s("ATENÇÃO! A data de BOM PARA é diferente de hoje. Deseja utilizar a data de hoje "
                                          "no campo BOM PARA?"),
                                        kPergunta)) {
            c.DefineValor(QStringLiteral("CM_BOM_PAR"), hoje);
            if (data > hoje) {
                c.RecusaNoCampo(QStringLiteral("CM_BOM_PAR"));
                return s("A data de BOM PARA não pode ser menor que a data de RECEBIMENTO.");
            }
        }
    }

    // 8. a slip the system did not issue
    if (bBlt && c.Valor(QStringLiteral("CM_NOS_NUM")).toString().trimmed().isEmpty()) {
        c.DefineValor(QStringLiteral("CM_TAR_BLT"), 0.0);
        c.DefineValor(QStringLiteral("CM_DES_CNT"), 0.0);
    }

    // 9. the order (the key comes with the insert)
    c.DefineValor(QStringLiteral("CM_COD_OS"), m_iCodOS);
    c.RecusaNoCampo(QString());
    return {};
}

bool TListaPgtOs::AlternaMarca(int iLinha, const QString& sCampo)
{
    if (iLinha < 0 || iLinha >= m_cad->Quantidade())
        return false;
    if (!m_cad->Posiciona(iLinha))
        return false;
    if (!m_cad->Edita())
        return false;
    const bool bMarcado = marcadoListaPgtOs(m_cad->Valor(sCampo));
    m_cad->DefineValor(sCampo, bMarcado ? QStringLiteral("N") : QStringLiteral("S"));
    return m_cad->Salva();
}

bool TListaPgtOs::EstornaAtual()
{
    const int iCodPgt = m_cad->Chave();
    if (m_cad->Pendente())
        m_cad->Cancela();
    if (iCodPgt <= 0)
        return false;
    const bool ok = TPgtOs(m_p, m_iCodOS).EstornaPagamento(iCodPgt);
    m_cad->Abre();
    emit Gravou();
    return ok;
}
