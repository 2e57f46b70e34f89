#include "slips/Retorno.h"

#include "context/DMPrincipal.h"
#include "core/Codificacao.h"
#include "core/FormaPagamento.h"
#include "core/StatusDocumento.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"
#include "layouts/cnab/Liquidacao.h"
#include "layouts/cnab/Remessa.h"
#include "money/LancamentosFinanceiros.h"
#include "money/PagamentosVenda.h"
#include "money/Razao.h"
#include "posting/Querys1.h"

#include <QCryptographicHash>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <stdexcept>

namespace retorno_boletos {

// A refusal met while settling: the file is rolled back and the line named.
struct TErroLinha : std::runtime_error {
    explicit TErroLinha(const QString& m) : std::runtime_error(m.toStdString()) {}
};

QString semZerosEsquerda(const QString& v)
{
    QString d = Cnab::Digitos(v);
    while (d.startsWith(QLatin1Char('0')))
        d.remove(0, 1);
    return d;
}

// Whether a settings row is the beneficiary the header names: every identifying field the header
// fills agrees with the row, and at least one of account, beneficiary code or agreement does.
bool ehDoCedente(const QHash<QString, QString>& h, const QVariantMap& cfg)
{
    const auto col = [&](const char* c) { return cfg.value(QString::fromLatin1(c)).toString().trimmed(); };
    bool bIdentifica = false;
    const QString agencia = semZerosEsquerda(h.value(s("Agência")));
    if (!agencia.isEmpty() && agencia != semZerosEsquerda(col("CM_AGC_BCO")) &&
        agencia != semZerosEsquerda(col("CM_AGC_BCO") + col("CM_DIG_AGC")))
        return false;
    const QString cnpj = semZerosEsquerda(h.value(s("CNPJ")));
    if (!cnpj.isEmpty() && cnpj != semZerosEsquerda(col("CM_CNPJ")))
        return false;
    QStringList contas;
    for (const QString& v : {col("CM_CTA_COR"), col("CM_CTA_COR") + col("CM_DIG_CTA"), col("CM_COD_CED"),
                             col("CM_COD_CED") + col("CM_DIG_CTA"), col("CM_NUM_CONV")})
        if (!semZerosEsquerda(v).isEmpty())
            contas << semZerosEsquerda(v);
    for (const char* campo : {"Conta", "Código do beneficiário", "Convênio"}) {
        const QString v = semZerosEsquerda(h.value(s(campo)));
        if (v.isEmpty())
            continue;
        // the header may carry the check digit after the number
        if (!contas.contains(v) && !contas.contains(v.chopped(1)))
            return false;
        bIdentifica = true;
    }
    return bIdentifica;
}

TCentavos valor(const QHash<QString, QString>& h, const char* campo, int iLinha, bool bObrigatorio)
{
    const QString v = h.value(s(campo));
    if (v.isEmpty() || Cnab::Digitos(v) != v) {
        if (!bObrigatorio)
            return {};
        throw TErroLinha(s("Linha %1 do arquivo de retorno: o campo \"%2\" não é um valor: \"%3\".").arg(iLinha).arg(s(campo), v));
    }
    return TCentavos::DeCentavos(v.toLongLong());
}

} // namespace retorno_boletos

QString TRetornoBoletos::LinhaNaoEncontrado(int iContador, const QString& sData, const QString& sNossoNumero, TCentavos v)
{
    return (iContador < 10 ? QStringLiteral("0") : QString()) + QString::number(iContador) + QStringLiteral(" -   ") + sData +
           QStringLiteral("      ") + sNossoNumero + QStringLiteral("      ") + Texto::FormatFloat(QStringLiteral("#,##0.00"), v.Reais());
}

QString TRetornoBoletos::Resumo() const
{
    const QString cr(QLatin1Char('\r'));
    QString r = s("Leitura do arquivo RET concluída com sucesso.") + cr + s("----- RESUMO DA LEITURA -----") + cr;
    r += s("Quantidade de boletos baixados:") + QString::number(iNormais + iJuros + iDesconto) + cr;
    r += s("Quantidade de boletos NÃO encontrados no sistema:") + QString::number(iNaoEncontrados) + cr + cr;
    r += s("Boletos normais (s/juros s/desconto):") + QString::number(iNormais) + cr;
    r += s("Boletos c/ juros:") + QString::number(iJuros) + cr;
    r += s("Boletos c/ DESCONTO:") + QString::number(iDesconto) + cr;
    r += s("---------------------------------------------") + cr + s("Lista dos boletos não encontrados.") + cr;
    r += s("          Data                 Nosso N°   Valor(R$)") + cr;
    r += naoEncontrados.join(cr);
    if (iJaBaixados > 0) {
        r += cr + cr + s("Boletos já baixados antes (não alterados):") + QString::number(iJaBaixados) + cr;
        r += jaBaixados.join(cr);
    }
    if (!naoPagamentos.isEmpty())
        r += cr + cr + s("Linhas que não são pagamentos:") + cr + naoPagamentos.join(cr);
    if (!recusados.isEmpty())
        r += cr + cr + s("Linhas recusadas (nenhum boleto baixado por elas):") + cr + recusados.join(cr);
    return r;
}

// The file as read and checked: its lines, its bank and layout, its header, and the agreement's
// settings row it belongs to with the accounts its titles are credited to.
struct TRetornoBoletos::TArquivo {
    QString sHash;
    QStringList linhas;
    QString sBanco;
    bool b240 = false;
    const Cnab::TLeituraLiquidacao* leitura = nullptr;
    int iLargura = 400;
    QHash<QString, QString> header;
    QStringList codigos; // the bank's codes its slips are kept under
    int iCfg = 0;
    QList<int> contas;
};

// A record that is a payment: its fields, our-number, credit date and amounts in cents.
struct TRetornoBoletos::TPagamento {
    int iLinha = 0;
    QHash<QString, QString> campos;
    QString sNosso, sNossoMostrado, sData;
    QString sDigito; // the our-number's check digit, where the layout carries one
    QDate data;
    TCentavos vTitulo, vTarifa, vPago;
    bool bPagoInformado = false;
};

struct TRetornoBoletos::TRecebivel {
    int iCod = -1, iConta = -1, iCli = -1, iFatura = -1;
    bool bBaixado = false;
    bool bCarteira = false; // a row of the customers' portfolio (TAB_PGT_DPL)
    QString sNossoCasado;   // the our-number as it matched
    QString sAmbiguo;       // why the line matches two slips (it is then settled by neither)
};

// The settlement of one file: the lookups of the titles, each prepared once for the file (the
// receivables, then the customers' portfolio; one not settled yet first), the writers, the
// finance categories looked up once, and the invoices and customers its payments touched.
struct TRetornoBoletos::TBaixas {
    explicit TBaixas(TDMPrincipal& p)
        : db(p.DBAUTO()), qRecebivel(db), qCarteira(db), dm1(TFrmQuerys1::De(p)), pagamentos(p), lancamentos(p)
    {
        // Only the our-number's index serves them ("|| ''", "+ 0"): the engine would otherwise
        // AND it with the slips' kind index, every slip of the table.
        for (auto [q, sql] : {std::pair{&qRecebivel, "SELECT FIRST 1 CM_COD_PGT, CM_COD_BCO, CM_COD_CLI, CM_COD_FATURA, CM_BAX_PGT "
                                                     "FROM TAB_PGT_VND WHERE CM_TIP_PGT || '' = ? AND CM_NOS_NUM = ? AND CM_BCO_BLT = ? "
                                                     "AND CM_COD_BCO + 0 = ? ORDER BY IIF(CM_BAX_PGT = 'S', 1, 0), CM_COD_PGT"},
                              std::pair{&qCarteira, "SELECT FIRST 1 CM_COD_PGT_DPL, CM_COD_BCO, CM_COD_CLI, CAST(NULL AS INTEGER), "
                                                    "CM_BAX_PGT FROM TAB_PGT_DPL WHERE CM_TIP_PGT || '' = ? AND CM_NOS_NUM = ? "
                                                    "AND CM_BCO_BLT = ? AND CM_COD_BCO + 0 = ? ORDER BY IIF(CM_BAX_PGT = 'S', 1, 0), "
                                                    "CM_COD_PGT_DPL"}}) {
            q->setForwardOnly(true);
            if (!q->prepare(QString::fromLatin1(sql)))
                throw TErroBanco(q->lastError());
        }
    }

    bool Procura(bool bCarteira, const QString& sNosso, const QString& sCodigo, int iConta, TRecebivel& rec)
    {
        QSqlQuery& q = bCarteira ? qCarteira : qRecebivel;
        q.bindValue(0, sBoleto);
        q.bindValue(1, sNosso);
        q.bindValue(2, sCodigo);
        q.bindValue(3, iConta);
        ::Executa(q);
        const bool bAchou = q.next();
        if (bAchou) {
            rec.iCod = q.value(0).toInt();
            rec.iConta = q.value(1).toInt();
            rec.iCli = q.value(2).isNull() ? -1 : q.value(2).toInt();
            rec.iFatura = q.value(3).isNull() ? -1 : q.value(3).toInt();
            rec.bBaixado = q.value(4).toString().trimmed() == QLatin1String("S");
            rec.bCarteira = bCarteira;
        }
        q.finish();
        return bAchou;
    }

    QSqlDatabase db;
    QSqlQuery qRecebivel, qCarteira;
    const QString sBoleto = Codigo(TFormaPagamento::Boleto);
    TFrmQuerys1& dm1;
    TPagamentosVenda pagamentos;
    TLancamentosFinanceiros lancamentos;
    int iDescrBoleto = -1, iCategJuros = -1, iDescrJuros = -1;
    QList<int> faturas, clientesCarteira;
};

void TRetornoBoletos::limpa()
{
    iNormais = iJuros = iDesconto = iNaoEncontrados = iJaBaixados = 0;
    naoEncontrados.clear();
    jaBaixados.clear();
    naoPagamentos.clear();
    recusados.clear();
}

bool TRetornoBoletos::Executa(const QString& sCaminho, const Progresso& progresso)
{
    sErro.clear();
    limpa();
    TArquivo arq;
    if (!leArquivo(sCaminho, arq) || !achaCedente(arq))
        return false;

    int iLinha = 0;
    try {
        if (jaLido(arq))
            return false;
        TUnitOfWork u(m_p.DBAUTO());
        const int iCodRet = registraLeitura(arq, sCaminho);
        if (iCodRet < 1)
            return false;
        TBaixas baixas(m_p);
        const int iTotal = int(arq.linhas.size());
        for (int i = 1; i < iTotal; ++i) {
            iLinha = i + 1;
            if (progresso)
                progresso(iLinha, iTotal);
            TPagamento pg;
            if (!lePagamento(arq, i, iLinha, progresso, pg))
                continue;
            const TRecebivel rec = casaTitulo(baixas, arq, pg);
            if (!rec.sAmbiguo.isEmpty()) {
                recusados << rec.sAmbiguo;
                continue;
            }
            if (rec.iCod < 1) {
                ++iNaoEncontrados;
                naoEncontrados << LinhaNaoEncontrado(iNaoEncontrados, pg.sData, pg.sNossoMostrado, pg.vTitulo);
                continue;
            }
            baixaTitulo(baixas, rec, pg);
        }
        concluiLeitura(baixas, iCodRet);
        u.Confirma();
        return true;
    } catch (const retorno_boletos::TErroLinha& e) {
        sErro = QString::fromStdString(e.what()) + QStringLiteral("\r\n") + s("Nenhum boleto do arquivo foi baixado.");
    } catch (const std::exception& e) {
        sErro = (iLinha > 0 ? s("Linha %1 do arquivo de retorno: ").arg(iLinha) : QString()) + QString::fromStdString(e.what()) +
                QStringLiteral("\r\n") + s("Nenhum boleto do arquivo foi baixado.");
    }
    limpa();
    return false;
}

bool TRetornoBoletos::leArquivo(const QString& sCaminho, TArquivo& arq)
{
    const QString sNaoRet = s("Arquivo selecionado não parece ser um RET ou está incorreto.");
    QFile f(sCaminho);
    if (!f.open(QIODevice::ReadOnly)) {
        sErro = s("Arquivo não encontrado:") + QStringLiteral("\r\n") + sCaminho;
        return false;
    }
    const QByteArray bytes = f.readAll();
    f.close();
    arq.sHash = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    QStringList& linhas = arq.linhas;
    linhas = Cnab::LinhasDoArquivo(bytes);
    while (!linhas.isEmpty() && linhas.last().trimmed().isEmpty())
        linhas.removeLast();
    if (linhas.isEmpty()) {
        sErro = sNaoRet;
        return false;
    }

    if (!Cnab::IdentificaLiquidacao(linhas.first(), arq.sBanco, arq.b240, sErro))
        return false;
    // A file cut (inside a record or at a record's end) or whose trailers do not count its
    // records is refused before anything is looked up: reading what came would settle part of it.
    if (!Cnab::ArquivoCompleto(linhas, arq.b240, sErro)) {
        sErro += QStringLiteral("\r\n") + s("Nenhum boleto do arquivo foi baixado.");
        return false;
    }
    arq.leitura = Cnab::LeituraDoArquivo(linhas.first(), arq.sBanco, arq.b240);
    if (!Cnab::ConfereTotais(*arq.leitura, linhas, sErro)) {
        sErro += QStringLiteral("\r\n") + s("Nenhum boleto do arquivo foi baixado.");
        return false;
    }
    arq.iLargura = arq.b240 ? 240 : 400;
    arq.header = Cnab::Le(arq.leitura->header, linhas.first());
    return true;
}

bool TRetornoBoletos::achaCedente(TArquivo& arq)
{
    const QSqlDatabase db = m_p.DBAUTO();
    // Caixa's SIGCB slips are kept under the program's own code "105".
    arq.codigos = arq.sBanco == QStringLiteral("104") ? QStringList{arq.sBanco, QStringLiteral("105")} : QStringList{arq.sBanco};
    QVariantMap cfg;
    try {
        for (const QString& c : arq.codigos)
            for (const QVariantMap& l : Sql::Linhas(db, QStringLiteral("SELECT * FROM TAB_CFG_BLT WHERE CM_COD_BCO = ? ORDER BY CM_COD_CFG"), {c}))
                if (retorno_boletos::ehDoCedente(arq.header, l)) {
                    if (cfg.isEmpty())
                        cfg = l;
                    if (!arq.contas.contains(l.value(QStringLiteral("CM_COD_BCO_CTA")).toInt()))
                        arq.contas << l.value(QStringLiteral("CM_COD_BCO_CTA")).toInt();
                }
    } catch (const TErroBanco& e) {
        sErro = e.Mensagem();
        return false;
    }
    if (cfg.isEmpty()) {
        sErro = s("Arquivo de retorno de outro cedente: nenhuma configuração de boleto do banco %1 tem a agência, a conta (ou o "
                  "código do cedente) e o CNPJ do arquivo.")
                    .arg(arq.sBanco);
        return false;
    }
    arq.iCfg = cfg.value(QStringLiteral("CM_COD_CFG")).toInt();
    return true;
}

bool TRetornoBoletos::jaLido(const TArquivo& arq)
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT FIRST 1 CM_DAT_LEI, CM_NOM_PC FROM TAB_RET_LIDO WHERE CM_HASH = ?"), {arq.sHash});
    if (!q.next())
        return false;
    const QString sEstacao = q.value(1).toString().trimmed();
    sErro = s("Esse arquivo de retorno já foi lido em %1%2. Nenhum boleto foi baixado novamente.")
                .arg(q.value(0).toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                     sEstacao.isEmpty() ? QString() : s(" (estação %1)").arg(sEstacao));
    return true;
}

int TRetornoBoletos::registraLeitura(const TArquivo& arq, const QString& sCaminho)
{
    // A file already read is told by its bytes alone: the bank's number and date name a file the
    // bank may send again in full after a cut copy, whose titles not yet settled must settle
    // then; each title settles once whatever file brings it (the conditional update of the
    // settlement).
    const QString sNumArq = retorno_boletos::semZerosEsquerda(arq.header.value(s("Número do arquivo")));
    QDate dataArq;
    for (const Cnab::TCampo& c : arq.leitura->header.campos)
        if (c.nome.startsWith(s("Data do arquivo")))
            dataArq = Cnab::DataLiquidacao(c, arq.header.value(c.nome));
    const QVariant vChave = sNumArq.isEmpty() ? QVariant(QMetaType(QMetaType::QString))
                                              : QVariant(QStringLiteral("%1|%2|%3|%4").arg(arq.sBanco).arg(arq.iCfg).arg(sNumArq,
                                                                                                         dataArq.toString(QStringLiteral("yyyyMMdd"))));
    QString erro;
    const int iCodRet = m_p.InsereLinhaIncrementa(
        QStringLiteral("TAB_RET_LIDO"), QStringLiteral("CM_COD_RET"),
        {{QStringLiteral("CM_COD_CFG_BLT"), arq.iCfg},
         {QStringLiteral("CM_COD_BCO"), arq.sBanco},
         {QStringLiteral("CM_NUM_ARQ"), sNumArq},
         {QStringLiteral("CM_DAT_ARQ"), dataArq.isValid() ? QVariant(dataArq) : QVariant(QMetaType(QMetaType::QDate))},
         {QStringLiteral("CM_CHV_ARQ"), vChave},
         {QStringLiteral("CM_HASH"), arq.sHash},
         {QStringLiteral("CM_NOM_ARQ"), QFileInfo(sCaminho).fileName().left(255)},
         {QStringLiteral("CM_DAT_LEI"), m_p.DataHoraServidor()},
         {QStringLiteral("CM_NOM_PC"), m_p.sNomePC.left(50)},
         {QStringLiteral("CM_QTD_BAIXADOS"), 0}},
        &erro);
    if (iCodRet < 1) {
        // another station read the same file meanwhile (its row holds the unique hash)
        if (!jaLido(arq))
            sErro = erro.isEmpty() ? s("Não foi possível salvar o registro. Tente novamente.") : erro;
        return 0;
    }
    return iCodRet;
}

bool TRetornoBoletos::lePagamento(const TArquivo& arq, int& i, int iLinha, const Progresso& progresso, TPagamento& pg)
{
    const QStringList& linhas = arq.linhas;
    const Cnab::TLeituraLiquidacao& leitura = *arq.leitura;
    const int iLargura = arq.iLargura;
    const int iTotal = int(linhas.size());
    const QString& l = linhas.at(i);
    if (l.size() != iLargura)
        throw retorno_boletos::TErroLinha(s("A linha %1 do arquivo de retorno tem %2 posições em vez de %3.").arg(iLinha).arg(l.size()).arg(iLargura));

    QHash<QString, QString>& campos = pg.campos;
    const Cnab::TRegistro* registroCredito = nullptr;
    if (arq.b240) {
        if (l.at(13) != QLatin1Char('T'))
            return false;
        const Cnab::TRegistroRetorno& t = leitura.titulos.at(0);
        const Cnab::TRegistroRetorno& uSeg = leitura.titulos.at(1);
        campos = Cnab::Le(t.registro, l);
        const int iSeq = campos.value(s("Sequência no lote")).toInt();
        const QString* prox = i + 1 < iTotal ? &linhas.at(i + 1) : nullptr;
        if (!prox || prox->size() != iLargura || prox->at(13) != QLatin1Char('U') ||
            prox->mid(8, 5).toInt() != iSeq + 1) {
            naoPagamentos << s("Linha %1: segmento T sem o segmento U logo após ele; nosso número %2.")
                                 .arg(iLinha)
                                 .arg(campos.value(s("Nosso número")).trimmed());
            return false;
        }
        ++i;
        if (progresso)
            progresso(i + 1, iTotal);
        for (auto [k, v] : Cnab::Le(uSeg.registro, *prox).asKeyValueRange())
            if (!k.contains(QLatin1Char('-')))
                campos.insert(k, v);
        registroCredito = &uSeg.registro;
    } else {
        const Cnab::TRegistroRetorno* det = nullptr;
        for (const Cnab::TRegistroRetorno& r : leitura.titulos)
            if (l.left(3) == r.sMarca)
                det = &r;
        if (!det)
            return false;
        campos = Cnab::Le(det->registro, l);
        registroCredito = &det->registro;
    }

    pg.iLinha = iLinha;
    const Cnab::TNossoNumeroRetorno nosso = Cnab::NossoNumeroDoRetorno(arq.b240 ? leitura.titulos.at(0).registro : *registroCredito, l);
    pg.sNosso = leitura.sPrefixoNosso + nosso.sNumero;
    pg.sDigito = nosso.sDigito;
    const QString sOcorrencia = campos.value(s("Código de ocorrência"));
    pg.sNossoMostrado = (pg.sNosso + pg.sDigito).trimmed();
    if (!leitura.liquidacoes.contains(sOcorrencia)) {
        naoPagamentos << s("Linha %1: nosso número %2 - %3").arg(iLinha).arg(pg.sNossoMostrado, Cnab::TextoOcorrencia(leitura, sOcorrencia));
        return false;
    }
    const Cnab::TCampo* cData = nullptr;
    for (const Cnab::TCampo& c : registroCredito->campos)
        if (c.nome.startsWith(s("Data de crédito")))
            cData = &c;
    pg.data = cData ? Cnab::DataLiquidacao(*cData, campos.value(cData->nome)) : QDate();
    pg.vTitulo = retorno_boletos::valor(campos, "Valor do título", iLinha, true);
    pg.vTarifa = retorno_boletos::valor(campos, "Tarifa", iLinha, false);
    // The value the payer paid where the record gives it (CNAB 240's segment U, SIGCB's
    // CNAB 400), whatever of it the bank credited now and the fee it reports apart;
    // otherwise the credited value and the fee taken from it.
    pg.bPagoInformado = leitura.bPagoInformado;
    pg.vPago = pg.bPagoInformado
                   ? retorno_boletos::valor(campos, "Valor pago", iLinha, true)
                   : TCentavos::DeCentavos(retorno_boletos::valor(campos, "Valor creditado", iLinha, true).Centavos() + pg.vTarifa.Centavos());
    if (!pg.data.isValid() || !pg.vPago.Positivo() || (!pg.bPagoInformado && !(pg.vPago - pg.vTarifa).Positivo())) {
        naoPagamentos << s("Linha %1: nosso número %2 - %3 sem crédito (data de crédito ou valor %4 em branco).")
                             .arg(iLinha)
                             .arg(pg.sNossoMostrado, Cnab::TextoOcorrencia(leitura, sOcorrencia),
                                  pg.bPagoInformado ? s("pago") : s("creditado"));
        return false;
    }
    pg.sData = pg.data.toString(QStringLiteral("dd/MM/yyyy"));
    return true;
}

TRetornoBoletos::TRecebivel TRetornoBoletos::casaTitulo(TBaixas& baixas, const TArquivo& arq, const TPagamento& pg)
{
    // The receivable of that our-number and bank credited to the agreement's account: one
    // not settled yet first. The bank may write more digits than the slip was issued with.
    const auto procura = [&](const QString& sNosso) {
        TRecebivel rec;
        const QString sDigitos = Cnab::Digitos(sNosso.trimmed());
        rec.sNossoCasado = pg.sNossoMostrado;
        for (const QString& sCodigo : arq.codigos) {
            QStringList tentativas{sNosso};
            if (sDigitos != sNosso)
                tentativas << sDigitos;
            const int w = Remessa::LarguraNossoNumero(sCodigo);
            const QString sEmitido = Remessa::NossoNumeroEmitido(sCodigo, sDigitos);
            if (!sEmitido.isEmpty())
                tentativas << sEmitido;
            if (w > 0 && sDigitos.size() > w)
                tentativas << sDigitos.right(w);
            else if (w > 0 && sDigitos.size() < w)
                tentativas << sDigitos.rightJustified(w, QLatin1Char('0'));
            // A CNAB 400 slip no receivable carries may be one of the customers' portfolio.
            for (const bool bCarteira : {false, true})
                for (const QString& t : tentativas)
                    for (int iConta : arq.contas)
                        if (rec.iCod < 1 && !(bCarteira && arq.b240) && baixas.Procura(bCarteira, t, sCodigo, iConta, rec))
                            rec.sNossoCasado = t;
        }
        return rec;
    };
    // Where the layout carries the check digit the slip may be kept with it (the number as the
    // remittance wrote it) or without; a line that finds one slip each way is the one of the
    // title's value, and names neither when both or neither are.
    const TRecebivel com = procura(pg.sDigito.isEmpty() ? pg.sNosso : pg.sNosso.trimmed() + pg.sDigito);
    if (pg.sDigito.isEmpty())
        return com;
    const TRecebivel sem = procura(pg.sNosso);
    if (com.iCod > 0 && sem.iCod > 0 && (com.iCod != sem.iCod || com.bCarteira != sem.bCarteira)) {
        const auto doValor = [&](const TRecebivel& r) {
            const QVariant v = Sql::Primeiro(baixas.db,
                                             r.bCarteira ? QStringLiteral("SELECT CM_VAL_PGT FROM TAB_PGT_DPL WHERE CM_COD_PGT_DPL = ?")
                                                         : QStringLiteral("SELECT CM_VAL_PGT FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"),
                                             {r.iCod});
            return TCentavos::DeColuna(v).Centavos() == pg.vTitulo.Centavos();
        };
        const bool bCom = doValor(com), bSem = doValor(sem);
        if (bCom != bSem)
            return bCom ? com : sem;
        TRecebivel r;
        r.sAmbiguo = s("Linha %1: o nosso número %2 serve a dois boletos, %3 (com o dígito verificador) e %4 (sem ele); a linha não "
                       "foi baixada, baixe o boleto certo à mão.")
                         .arg(pg.iLinha)
                         .arg(pg.sNossoMostrado, com.sNossoCasado, sem.sNossoCasado);
        return r;
    }
    return com.iCod > 0 ? com : sem;
}

void TRetornoBoletos::baixaTitulo(TBaixas& baixas, const TRecebivel& rec, const TPagamento& pg)
{
    // The payment's values and the file's helpers under the names its rows are written with.
    const QHash<QString, QString>& campos = pg.campos;
    const int iLinha = pg.iLinha;
    const QDate& data = pg.data;
    const TCentavos vTitulo = pg.vTitulo, vTarifa = pg.vTarifa, vPago = pg.vPago;
    const bool bPagoInformado = pg.bPagoInformado;
    const QString& sNossoCasado = rec.sNossoCasado;
    const QSqlDatabase& db = baixas.db;
    TFrmQuerys1& dm1 = baixas.dm1;
    TPagamentosVenda& pagamentos = baixas.pagamentos;
    TLancamentosFinanceiros& lancamentos = baixas.lancamentos;
    int &iDescrBoleto = baixas.iDescrBoleto, &iCategJuros = baixas.iCategJuros, &iDescrJuros = baixas.iDescrJuros;
    QList<int> &faturas = baixas.faturas, &clientesCarteira = baixas.clientesCarteira;

    // Interest: where the record gives the paid value, what the bank reports as interest,
    // fine and charges (a paid value above the title's tells no interest by itself);
    // otherwise what came in over the title's value. Discount: what the payer paid under
    // the title's value and interest.
    const TCentavos vJuros =
        bPagoInformado ? retorno_boletos::valor(campos, "Juros", iLinha, false) + retorno_boletos::valor(campos, "Multa", iLinha, false)
                       : (vPago.Centavos() > vTitulo.Centavos() ? TCentavos::DeCentavos(vPago.Centavos() - vTitulo.Centavos())
                                                                : TCentavos());
    const qint64 iFalta = vTitulo.Centavos() + vJuros.Centavos() - vPago.Centavos();
    const TCentavos vDesconto = iFalta > 0 ? TCentavos::DeCentavos(iFalta) : TCentavos();
    // Taken only while unsettled: settled by hand, by an earlier file or by another
    // station, it is left as it is and posts nothing.
    if (rec.bBaixado ||
        (rec.bCarteira ? pagamentos.BaixaRetornoCarteira(rec.iCod, data, vTitulo, vPago, vTarifa, vDesconto)
                       : pagamentos.BaixaRetorno(rec.iCod, data, vTitulo, vPago, vTarifa, vDesconto)) != 1) {
        ++iJaBaixados;
        jaBaixados << s("%1 - %2").arg(sNossoCasado, Texto::FormatFloat(QStringLiteral("#,##0.00"), vTitulo.Reais()));
        return;
    }
    // A portfolio row has no entry of its own (TAB_CONTAS.CM_COD_PGT names receivables):
    // its finance rows stand alone, and the customer's portfolio is worked out again.
    int iPai = 0;
    if (!rec.bCarteira) {
        iPai = dm1.LancaRecebimento(rec.iCod);
        if (iPai < 1) {
            // its first entry sorted out of its few ("+ 0"), not by walking the ledger's key index
            const QVariant vPai = Sql::Primeiro(
                db, QStringLiteral("SELECT FIRST 1 CM_COD_CONTA FROM TAB_CONTAS WHERE CM_COD_PGT = ? ORDER BY CM_COD_CONTA + 0"),
                {rec.iCod});
            iPai = vPai.isValid() ? vPai.toInt() : 0;
        }
    } else if (rec.iCli > 0 && !clientesCarteira.contains(rec.iCli)) {
        clientesCarteira << rec.iCli;
    }

    const auto cadCta = [&](const QString& sDes, const QString& sRef, TCentavos v, const char* sTipo, bool bObs) {
        QVariantMap m{{QStringLiteral("CM_DES_CRI"), sDes},
                      {QStringLiteral("CM_REF_REN"), sRef},
                      {QStringLiteral("CM_DAT_VEN"), data},
                      {QStringLiteral("CM_DAT_LAN"), data},
                      {QStringLiteral("CM_COD_BCO"), rec.iConta},
                      {QStringLiteral("CM_VAL_LAN"), v.ParaColuna()},
                      {QStringLiteral("CM_VAL_REAL"), v.ParaColuna()},
                      {QStringLiteral("CM_STA_TUS"), QStringLiteral("QUITADO")},
                      {QStringLiteral("CM_JUR_OS"), 0},
                      {QStringLiteral("CM_DES_CNT"), 0},
                      {QStringLiteral("CM_TIP_CTA"), QString::fromLatin1(sTipo)},
                      {QStringLiteral("CM_MOV_INT"), QStringLiteral("S")}};
        if (!rec.bCarteira)
            m.insert(QStringLiteral("CM_COD_PGT"), rec.iCod);
        if (bObs && !rec.bCarteira)
            m.insert(QStringLiteral("CM_OBS"), QStringLiteral("Boleto"));
        try {
            TRazao(m_p).Insere(m);
        } catch (const TErroBanco& e) {
            const QString sFalha = s("Não foi possível salvar o registro. Tente novamente.");
            throw retorno_boletos::TErroLinha(e.Mensagem() == sFalha ? sFalha : sFalha + QStringLiteral(" ") + e.Mensagem());
        }
    };
    const auto conta = [&](TCentavos v, bool bJuros) {
        TLinhaDinheiro c;
        // looked up (or made) once a reading
        if (bJuros && iCategJuros < 0) {
            iCategJuros = dm1.DevolveCodCateg(QStringLiteral("CLIENTES"), 1);
            iDescrJuros = dm1.DevolveCodDescr(QStringLiteral("GANHO COM JUROS"), 1, iCategJuros);
        } else if (!bJuros && iDescrBoleto < 0) {
            iDescrBoleto = dm1.DevolveCodDescr(QStringLiteral("BOLETO"), 3, 1);
        }
        const int iCateg = bJuros ? iCategJuros : 1;
        const int iDescr = bJuros ? iDescrJuros : iDescrBoleto;
        for (const char* k : {"CM_COD_RECORRENCIA", "CM_COD_PARCELAMENTO", "CM_COD_ORIG_DEST", "CM_COD_FOR", "CM_COD_FUN", "CM_COD_CXA"})
            c.Define(QLatin1String(k), -1);
        // linked to the receivable through its own entry, so reopening it takes them back
        c.Define(QStringLiteral("CM_COD_PGT"), -1)
            .Define(QStringLiteral("CM_COD_CLI"), bJuros ? rec.iCli : -1)
            .Define(QStringLiteral("CM_PARCELA"), QStringLiteral("1/1"))
            .Define(QStringLiteral("CM_HISTORICO"), s("Boleto Nº ") + sNossoCasado)
            .Define(QStringLiteral("CM_TIP_ORIG_DEST"), bJuros ? QStringLiteral("CLIENTE") : QStringLiteral("BANCO/CONTA"))
            .Define(QStringLiteral("CM_RECORRENCIA"), QStringLiteral("NAO"))
            .Define(QStringLiteral("CM_COD_CATEG_CTA"), iCateg)
            .Define(QStringLiteral("CM_COD_DESCR_CTA"), iDescr)
            .Define(QStringLiteral("CM_DAT_CAD"), data)
            .Define(QStringLiteral("CM_DAT_VENC"), data)
            .Define(QStringLiteral("CM_DAT_LANC"), data)
            .Define(QStringLiteral("CM_STA_TUS"), Codigo(TStatusConta::Pago))
            .Valor(QStringLiteral("CM_VALOR_LAN"), v)
            .Valor(QStringLiteral("CM_VALOR"), v)
            .Define(QStringLiteral("CM_JUROS"), 0)
            .Define(QStringLiteral("CM_DESCONTOS"), 0)
            .Define(QStringLiteral("CM_COD_BCO_CTA"), rec.iConta)
            .Define(QStringLiteral("CM_COD_BCO_ORIG_DEST"), bJuros ? -1 : rec.iConta)
            .Define(QStringLiteral("CM_COD_TIP_CTA"), bJuros ? 1 : 3)
            .Define(QStringLiteral("CM_NUM_DOC"), sNossoCasado)
            .Define(QStringLiteral("CM_COD_MEIO_PGT"), bJuros ? 10 : 9)
            .Define(QStringLiteral("CM_COD_CONTA_PAI"), iPai);
        lancamentos.Insere(c);
    };
    cadCta(s("TARIFA BANCARIA"), s("TARIFA DE COBRANÇA - BOLETO"), vTarifa, "PG", true);
    conta(vTarifa, false);
    if (vJuros.Positivo()) {
        cadCta(s("JUROS"), s("JUROS EM BOLETO"), vJuros, "RC", false);
        conta(vJuros, true);
        ++iJuros;
    } else if (vDesconto.Positivo()) {
        ++iDesconto;
    } else {
        ++iNormais;
    }
    if (rec.iFatura > 0 && !faturas.contains(rec.iFatura))
        faturas << rec.iFatura;
}

void TRetornoBoletos::concluiLeitura(TBaixas& baixas, int iCodRet)
{
    // each invoice's documents once its slips of the file are all in
    for (int iFatura : baixas.faturas)
        baixas.dm1.VerificaQuitados(iFatura);
    for (int iCli : baixas.clientesCarteira)
        baixas.dm1.NovoRecalcCart(iCli, false);
    ExecutaComando(baixas.db, QStringLiteral("UPDATE TAB_RET_LIDO SET CM_QTD_BAIXADOS = ? WHERE CM_COD_RET = ?"),
                   {iNormais + iJuros + iDesconto, iCodRet});
}
