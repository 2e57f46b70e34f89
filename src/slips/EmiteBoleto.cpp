#include "slips/EmiteBoleto.h"

#include "context/DMPrincipal.h"
#include "core/FormaPagamento.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "layouts/boleto/Boleto.h"
#include "money/PagamentosVenda.h"
#include "posting/Querys1.h"
#include "receivables/NumeracaoBoleto.h"
#include "receivables/Parcelamento.h"

#include <QRegularExpression>

using Boletos::TLinha;

namespace slips_emite {

const char* const kRegistro = "Para Boletos com registro. Obrigatório informar o %1 do cliente. Clique em: ALTERAR DADOS no "
                              "quadro DADOS DO CLIENTE.";

// The columns of TAB_BLT_EMI an issue writes, with their widths where a text is cut to them.
struct TColunaEmi {
    const char* nome;
    int largura; // 0: not a text
};
const TColunaEmi kColunasEmitido[] = {
    {"CM_COD_CFG_BLT", 0}, {"CM_BCO_NUM", 5},    {"CM_BCO_AGC", 10},     {"CM_DIG_AGC", 5},   {"CM_CED_CC", 10},
    {"CM_DIG_CTA", 5},     {"CM_CED_RAZ", 100},  {"CM_CED_PES", 1},      {"CM_CED_CNPJ", 30}, {"CM_CED_END", 100},
    {"CM_CED_NUM", 10},    {"CM_CED_BAI", 50},   {"CM_CED_CID", 50},     {"CM_CED_UF", 2},    {"CM_CED_CEP", 10},
    {"CM_COD_CED", 20},    {"CM_NUM_CONV", 20},  {"CM_NUM_CRT", 10},     {"CM_ESP_CIE", 5},   {"CM_ACE_ITE", 1},
    {"CM_NOS_NUM", 30},    {"CM_NUM_DOC", 15},   {"CM_DAT_DOC", 0},      {"CM_DAT_PRO", 0},   {"CM_DAT_VEN", 0},
    {"CM_DAT_JUR", 0},     {"CM_VAL_DOC", 0},    {"CM_SAC_NOM", 100},    {"CM_SAC_CNPJ", 30}, {"CM_SAC_END", 120},
    {"CM_SAC_NUM_END", 10}, {"CM_SAC_BAI", 70},  {"CM_SAC_CID", 100},    {"CM_SAC_UF", 2},    {"CM_SAC_CEP", 10},
    {"CM_TIP_JUR", 1},     {"CM_JUR_OS", 0},     {"CM_PER_MULTA", 0},    {"CM_DIAS_PROTESTO", 0}, {"CM_COD_INS1", 5},
    {"CM_COD_INS2", 5},    {"CM_LINHA_1", 100},  {"CM_LINHA_2", 100},    {"CM_LINHA_3", 100},
};

// The latest due date the bar code's factor tells apart, in days from the posting date.
constexpr int kDiasMaximoVencimento = 5500;

// A value as the shop types it: "300", "1.234,56", "R$ 20,00", in cents.
enum class TLeitura { Ok, Nenhum, Ilegivel, Negativo, Grande, Centesimos };
TLeitura LeValor(const QString& sTexto, qint64& iCentavos)
{
    QString t = sTexto.trimmed();
    if (t.startsWith(QStringLiteral("R$")))
        t = t.mid(2).trimmed();
    if (t.isEmpty())
        return TLeitura::Nenhum;
    const bool bNegativo = t.startsWith(QLatin1Char('-'));
    if (bNegativo)
        t = t.mid(1).trimmed();
    static const QRegularExpression valor(QStringLiteral("^([0-9]{1,3}(\\.[0-9]{3})+|[0-9]+)(,([0-9]*))?$"));
    const QRegularExpressionMatch m = valor.match(t);
    if (!m.hasMatch())
        return TLeitura::Ilegivel;
    if (bNegativo)
        return TLeitura::Negativo;
    const QString inteiros = m.captured(1).remove(QLatin1Char('.'));
    QString decimais = m.captured(4);
    if (decimais.size() > 2) {
        // 20,005 is no amount of cents: it is refused, never rounded
        if (decimais.mid(2).count(QLatin1Char('0')) != decimais.size() - 2)
            return TLeitura::Centesimos;
        decimais.truncate(2);
    }
    // past what a bar code tells, however many digits: told as too large, never read
    if (inteiros.size() > 12)
        return TLeitura::Grande;
    iCentavos = inteiros.toLongLong() * 100 + decimais.leftJustified(2, QLatin1Char('0')).toLongLong();
    return TLeitura::Ok;
}

} // namespace slips_emite

void TNovoEmiteBoleto::CarregaCliente()
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_RAZ_SOC, CM_CNPJ_CLI, CM_END_CLI, CM_NUM_END, CM_BAI_CLI, CM_CID_CLI, "
                                               "CM_UF_CLI, CM_CEP_CLI, CM_MAIL_CLI, CM_MAIL2_CLI FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"),
                                {iCodCli});
    if (!q.next())
        return;
    const auto v = [&q](int i) { return q.value(i).toString().trimmed().toUpper(); };
    sacado = {v(0), v(1), v(2), v(3), v(4), v(5), v(6), v(7)};
    sEmail = q.value(8).toString().trimmed();
    if (sEmail.isEmpty())
        sEmail = q.value(9).toString().trimmed();
}

int TNovoEmiteBoleto::ConfigInicial(const QList<TLinha>& cfgs)
{
    for (const TLinha& c : cfgs)
        if (Boletos::Texto(c, "CM_PADRAO") == QStringLiteral("S"))
            return c.value(QStringLiteral("CM_COD_CFG")).toInt();
    return cfgs.isEmpty() ? -1 : cfgs.last().value(QStringLiteral("CM_COD_CFG")).toInt();
}

bool TNovoEmiteBoleto::recusa(const QString& sTexto, const char* sCampo, QString& sCampoRecusado)
{
    m_p.Mensagens().Aviso(sTexto, kAviso);
    sCampoRecusado = QString::fromLatin1(sCampo);
    return true;
}

int TNovoEmiteBoleto::Valida(QString& c)
{
    c.clear();
    const TLinha cfg = iCodCfg > 0 ? Boletos::Configuracao(m_p, iCodCfg) : TLinha();
    if (cfg.isEmpty() && recusa(s("É necessário criar uma configuração de BOLETO antes de emiti-lo."), "", c))
        return -1;
    if (sacado.sNome.trimmed().isEmpty() && recusa(s("Informe a RAZÃO SOCIAL/NOME do cliente."), "EdtRazSoc", c))
        return -1;
    const QString doc = Texto::LimpaString(sacado.sDocumento.trimmed());
    if (doc.isEmpty() && recusa(s("Informe o CNPJ/CPF do cliente."), "EdtCNPJ", c))
        return -1;
    if (doc.size() > 11 ? !Texto::Cnpj(doc) && recusa(s("O CNPJ do cliente está incorreto."), "EdtCNPJ", c)
                        : !Texto::Cpf(doc) && recusa(s("O CPF do cliente está incorreto."), "EdtCNPJ", c))
        return -1;
    if (Boletos::Texto(cfg, "CM_BLT_REG") == QStringLiteral("S")) {
        const struct {
            const QString& valor;
            const char* nome;
            const char* campo;
        } exigidos[] = {
            {sacado.sEndereco, "ENDEREÇO", "EdtEnd"}, {sacado.sNumero, "NÚMERO ENDEREÇO", "EdtNum"},
            {sacado.sBairro, "BAIRRO", "EdtBai"},     {sacado.sCep, "CEP", "EdtCep"},
            {sacado.sCidade, "MUNICÍPIO", "EdtCid"},  {sacado.sUF, "ESTADO", "EdtUF"},
        };
        for (const auto& e : exigidos)
            if (e.valor.trimmed().isEmpty() && recusa(s(slips_emite::kRegistro).arg(s(e.nome)), e.campo, c))
                return -1;
        if (sNumDoc.trimmed().isEmpty() &&
            recusa(s("Para Boletos com registro. Obrigatório informar o Nº do DOCUMENTO. Preencha o campo: NÚMERO DOC."),
                   "EdtNumDoc", c))
            return -1;
    }
    // a registered slip its bank's remittance could not carry is refused before it takes a number
    if (const QString r = Boletos::RecusaCnpjComLetras(cfg, sacado, [this] { return m_p.DataHoraServidor(); }); !r.isEmpty() && recusa(r, "EdtCNPJ", c))
        return -1;
    if (!DateVenc.isValid() && recusa(s("Informe a DATA DO VENCIMENTO."), "DateVenc", c))
        return -1;
    if (DateVenc < DatePgt && recusa(s("A DATA DO VENCIMENTO não pode ser menor que a DATA DE LANÇAMENTO."), "DateVenc", c))
        return -1;
    // the bar code's due factor tells a date only up to 5.500 days ahead (FEBRABAN)
    const QDate limite = (DatePgt.isValid() ? DatePgt : QDate::currentDate()).addDays(slips_emite::kDiasMaximoVencimento);
    if (DateVenc > limite &&
        recusa(s("A DATA DO VENCIMENTO não pode passar de %1: o código de barras do boleto não representa um vencimento "
                 "mais distante.")
                   .arg(limite.toString(QStringLiteral("dd/MM/yyyy"))),
               "DateVenc", c))
        return -1;
    qint64 iCentavos = 0;
    switch (slips_emite::LeValor(sValor, iCentavos)) {
    case slips_emite::TLeitura::Nenhum:
    case slips_emite::TLeitura::Negativo:
        recusa(s("O valor do BOLETO deve ser maior que zero."), "EdtValorBoleto", c);
        return -1;
    case slips_emite::TLeitura::Ilegivel:
        recusa(s("O valor do BOLETO não é um valor em reais: digite-o como 1.234,56."), "EdtValorBoleto", c);
        return -1;
    case slips_emite::TLeitura::Grande:
        iCentavos = kCentavosMaximoBoleto + 1;
        break;
    case slips_emite::TLeitura::Centesimos:
        recusa(s("O valor do BOLETO deve ter no máximo duas casas decimais (centavos)."), "EdtValorBoleto", c);
        return -1;
    case slips_emite::TLeitura::Ok: break;
    }
    if (iCentavos > kCentavosMaximoBoleto &&
        recusa(s("O valor do BOLETO não pode ser maior que 99.999.999,99."), "EdtValorBoleto", c))
        return -1;
    dValor = TCentavos::DeCentavos(iCentavos).Reais();
    bool ok = false;
    if (TCentavos::DeReais(dValor).Centavos() < 1000 &&
        recusa(s("O valor do BOLETO deve ser maior ou igual a Dez."), "EdtValorBoleto", c))
        return -1;
    if (!m_p.DM1)
        m_p.DM1 = new TFrmQuerys1(m_p, &m_p);
    if (!m_p.DM1->TemLimite(iCodCli, Codigo(TFormaPagamento::Boleto), dValor) &&
        recusa(s("O cliente não possui limite suficiente para realizar essa operação."), "", c))
        return -1;
    const int n = sParcelas.trimmed().toInt(&ok);
    if ((!ok || n < 1) && recusa(s("O número de parcelas do BOLETO deve ser maior que zero."), "EdtParcela", c))
        return -1;
    if (TCentavos::DeReais(dValor).Centavos() < qint64(n) * 1000 &&
        recusa(s("O valor das parcelas não pode ser menor que dez."), "EdtValorBoleto", c))
        return -1;
    return n;
}

QList<TParcelaBoleto> TNovoEmiteBoleto::UmaParcela() const
{
    return {TParcelaBoleto{QStringLiteral("1/1"), DateVenc, TCentavos::DeReais(dValor), sNumDoc.trimmed()}};
}

void TNovoEmiteBoleto::descartaPlano()
{
    if (iCodCtrPlano <= 0)
        return;
    try {
        Sql::Consulta(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_PARC_BLT WHERE CM_COD_CTR = ?"), {iCodCtrPlano});
    } catch (const TErroBanco&) {
        // a plan left behind issues nothing: its instalments are only a proposal
    }
}

QStringList TNovoEmiteBoleto::Emite(const QList<TParcelaBoleto>& plano)
{
    sCodParc.clear();
    const TLinha cfg = Boletos::Configuracao(m_p, iCodCfg);
    const QString sBanco = Boletos::Texto(cfg, "CM_COD_BCO");
    QList<TLinha> emitidos;
    QString sNomeBanco, sAgencia;
    // every slip built and checked by its bank before anything is written
    try {
        TDUDuRozide b;
        Boletos::PreparaComponente(b, cfg);
        b.Agora = m_p.DataHoraServidor();
        sNomeBanco = b.Banco.Nome();
        sAgencia = b.Cedente.Agencia() + QLatin1Char('-') + b.Cedente.AgenciaDigito;
        for (const TParcelaBoleto& p : plano) {
            const QString nn = NumeracaoBoleto::GeraNossoNum(m_p, sBanco);
            const QString l2 = plano.size() > 1 ? sLinha2 + QStringLiteral(" Parcela(") + p.sParcela + QLatin1Char(')') : sLinha2;
            TLinha e = Boletos::NovaEmitida(cfg, nn, p.bomPara, p.iValor.Reais(), p.sNumDoc, b.Agora, sacado,
                                            {sLinha1, l2, sLinha3});
            for (const slips_emite::TColunaEmi& col : slips_emite::kColunasEmitido)
                if (col.largura > 0) {
                    const QString k = QString::fromLatin1(col.nome);
                    e.insert(k, e.value(k).toString().left(col.largura));
                }
            TZvTitulo& t = Boletos::Preenche(b, e, cfg, false);
            b.Banco.MontarCodigoBarras(t);
            b.Banco.MontarCampoNossoNumero(t);
            emitidos << e;
        }
    } catch (const TErroBoleto& e) {
        descartaPlano();
        m_p.Mensagens().Aviso(e.Mensagem(), kAviso);
        return {};
    }

    TModoParcela modo{bFatura, iCodOs, iCodFatura, iCodCli, iCodCxa, iCodDiaCxa};
    QList<Parcelamento::TColunas> linhas;
    const QDateTime dataPgt(DatePgt, QTime(0, 0));
    for (int i = 0; i < plano.size(); ++i) {
        const TParcelaBoleto& p = plano[i];
        linhas << Parcelamento::TColunas{{QStringLiteral("CM_TIP_PGT"), Codigo(TFormaPagamento::Boleto)},
                                         {QStringLiteral("CM_BOM_PAR"), p.bomPara},
                                         {QStringLiteral("CM_DAT_PGT"), dataPgt},
                                         {QStringLiteral("CM_LAN_FLX"), QStringLiteral("S")},
                                         {QStringLiteral("CM_VAL_PGT"), p.iValor.ParaColuna()},
                                         {QStringLiteral("CM_PAR_CEL"), p.sParcela},
                                         {QStringLiteral("CM_NOS_NUM"), emitidos[i].value(QStringLiteral("CM_NOS_NUM"))},
                                         {QStringLiteral("CM_BCO_BLT"), sBanco},
                                         {QStringLiteral("CM_COD_BCO"), cfg.value(QStringLiteral("CM_COD_BCO_CTA"))},
                                         {QStringLiteral("CM_NOM_BCO"), sNomeBanco.left(50)},
                                         {QStringLiteral("CM_NUM_AGC"), sAgencia.left(10)}};
    }
    QStringList nossos;
    try {
        TUnitOfWork u(m_p.DBAUTO());
        const QList<int> chaves =
            Parcelamento::GravaPagamentos(m_p, modo, linhas, [&] { TEdtParcelaBlt::GravaGrupo(m_p, iCodCtrPlano, plano); });
        const QString sGrupo = QString::number(chaves.first()) + QStringLiteral("-1");
        QStringList nomes;
        for (const slips_emite::TColunaEmi& col : slips_emite::kColunasEmitido)
            nomes << QString::fromLatin1(col.nome);
        const QString sql = QStringLiteral("INSERT INTO TAB_BLT_EMI (CM_COD_EMI, %1) VALUES (?%2)")
                                .arg(nomes.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(int(nomes.size())));
        for (int i = 0; i < chaves.size(); ++i) {
            TPagamentosVenda(m_p).Altera(chaves[i], {{QStringLiteral("CM_COD_PARC"), sGrupo}});
            QVariantList v{Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT NEXT VALUE FOR GEN_COD_BLT_EMI FROM RDB$DATABASE"))};
            for (const QString& n : nomes)
                v << emitidos[i].value(n);
            Sql::Consulta(m_p.DBAUTO(), sql, v);
            nossos << emitidos[i].value(QStringLiteral("CM_NOS_NUM")).toString();
        }
        u.Confirma();
        sCodParc = sGrupo;
    } catch (const TErroBanco& e) {
        descartaPlano();
        m_p.Mensagens().Erro(s("Não foi possível emitir os boletos; nada foi gravado.\n") + QString::fromStdString(e.what()));
        return {};
    }
    return nossos;
}

bool TNovoEmiteBoleto::ImprimeAoEmitir() const
{
    if (!bFatura || iCodFatura < 1 || !sLinha2.contains(Boletos::kNumeroDaFatura))
        return true;
    return Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT COALESCE(CM_NUM_ERO, 0) FROM TAB_FATURA WHERE CM_COD_FATURA = ?"),
                         {iCodFatura})
               .toInt() > 0;
}
