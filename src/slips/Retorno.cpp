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
#include "layouts/boleto/Boleto.h"
#include "layouts/cnab/Liquidacao.h"
#include "layouts/cnab/Remessa.h"
#include "money/PagamentosVenda.h"
#include "posting/EncargosBoleto.h"
#include "posting/Querys1.h"

#include <QCryptographicHash>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <algorithm>
#include <stdexcept>

namespace retorno_boletos {

// A refusal met while settling: the file is rolled back and the line named.
struct TErroLinha : std::runtime_error {
    explicit TErroLinha(const QString& m) : std::runtime_error(m.toStdString()) {}
};

// A fee, interest or discount the engine refused to book: the save's notice, with the engine's
// own text where it says more.
[[noreturn]] void falhaAoLancar(const TErroBanco& e)
{
    const QString sFalha = s("Não foi possível salvar o registro. Tente novamente.");
    throw TErroLinha(e.Mensagem() == sFalha ? sFalha : sFalha + QStringLiteral(" ") + e.Mensagem());
}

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
    r += s("Quantidade de boletos baixados:") + QString::number(iNormais + iJuros + iDesconto + iParciais) + cr;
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
    if (iTarifas > 0)
        r += cr + cr + s("Tarifas do banco em linhas sem pagamento, lançadas na conta:") + QString::number(iTarifas) + s(" - R$ ") +
             Texto::FormatFloat(QStringLiteral("#,##0.00"), vTarifas.Reais());
    if (iRepetidos > 0)
        r += cr + cr + s("Linhas repetidas neste arquivo (não baixadas de novo):") + QString::number(iRepetidos) + cr + repetidos.join(cr);
    if (iParciais > 0)
        r += cr + cr + s("Boletos pagos em parte (o restante fica em aberto):") + QString::number(iParciais) + cr + parciais.join(cr);
    if (iValorDiferente > 0)
        r += cr + cr + s("Boletos com valor no arquivo diferente do sistema (mantido o do sistema):") + QString::number(iValorDiferente) +
             cr + valorDiferente.join(cr);
    if (!naoBaixados.isEmpty())
        r += cr + cr + s("Pagamentos não baixados:") + cr + naoBaixados.join(cr);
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
    QString sNumArq; // the header's file number, no leading zeros (empty: none)
    QDate dataArq;   // the header's file date (invalid: none)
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
    TCentavos vJuros, vDesconto; // what the bank reports as interest (where it does) and as granted
    bool bPagoInformado = false;
    bool bParcial = false; // an occurrence by which the bank pays a part of the title
    QString sOcorrencia;
    bool bTarifaAvulsa = false; // no payment, but a fee the bank debits (vTarifa, on data)
};

struct TRetornoBoletos::TRecebivel {
    int iCod = -1, iConta = -1, iCli = -1, iFatura = -1;
    TCentavos vValor;  // the receivable's own value
    TCentavos vBoleto; // the slip's, its parts paid before and its open rest together
    QString sCodigo;  // the bank's code it is kept under
    bool bBaixado = false;
    bool bCarteira = false; // a row of the customers' portfolio (TAB_PGT_DPL)
    QString sNossoCasado;   // the our-number as it matched
    QString sAmbiguo;       // why the line matches two slips (it is then settled by neither)
};

// The settlement of one file: the lookups of the titles, each prepared once for the file (the
// receivables, then the customers' portfolio; one not settled yet first), the writers, the
// finance categories looked up once, and the invoices and customers its payments touched.
struct TRetornoBoletos::TBaixas {
    // A row R of TAB_RET_LIDO of the bank's same file: bank, agreement, number ("-" for none) and
    // date (01/01/1900 for none), bound in that order.
    static inline const QString kMesmoArquivo =
        QStringLiteral("R.CM_COD_BCO = ? AND R.CM_COD_CFG_BLT = ? AND COALESCE(NULLIF(R.CM_NUM_ARQ, ''), '-') = ? "
                       "AND COALESCE(R.CM_DAT_ARQ, DATE '1900-01-01') = ?");

    // The file's row, and what its header names it by (bank, agreement, number, date).
    TBaixas(TDMPrincipal& p, int iCodRetArq, const QVariantList& arquivo)
        : db(p.DBAUTO()), qRecebivel(db), qCarteira(db), qGemeo(db), dm1(TFrmQuerys1::De(p)), pagamentos(p),
          encargos(p), iCodRet(iCodRetArq), doArquivo(arquivo)
    {
        // Only the our-number's index serves them ("|| ''", "+ 0"): the engine would otherwise
        // AND it with the slips' kind index, every slip of the table. A twin is a part settled by
        // this payment from the bank's same file read before (its header's bank, agreement,
        // number and date: the file again in other bytes); another file paying an equal part the
        // same day is another payment.
        qGemeo.setForwardOnly(true);
        if (!qGemeo.prepare(QStringLiteral("SELECT COUNT(*) FROM TAB_PGT_VND P WHERE CM_TIP_PGT || '' = ? AND CM_NOS_NUM = ? "
                                           "AND CM_BCO_BLT = ? AND CM_COD_BCO + 0 = ? AND CM_BAX_PGT || '' = 'S' "
                                           "AND CAST(CM_DAT_BXA AS DATE) = ? AND CM_VAL_PGO = ? AND CM_COD_PGT + 0 <> ? "
                                           "AND EXISTS (SELECT 1 FROM TAB_RET_LIDO R WHERE R.CM_COD_RET = P.CM_COD_RET AND ") +
                            kMesmoArquivo + QLatin1Char(')')))
            throw TErroBanco(qGemeo.lastError());
        for (auto [q, sql] : {std::pair{&qRecebivel, "SELECT FIRST 1 CM_COD_PGT, CM_COD_BCO, CM_COD_CLI, CM_COD_FATURA, CM_BAX_PGT, CM_VAL_PGT, "
                                                     "(SELECT SUM(X.CM_VAL_PGT) FROM TAB_PGT_VND X WHERE X.CM_NOS_NUM = P.CM_NOS_NUM "
                                                     "AND X.CM_BCO_BLT = P.CM_BCO_BLT AND X.CM_COD_BCO + 0 = P.CM_COD_BCO "
                                                     "AND X.CM_TIP_PGT || '' = P.CM_TIP_PGT) "
                                                     "FROM TAB_PGT_VND P WHERE CM_TIP_PGT || '' = ? AND CM_NOS_NUM = ? AND CM_BCO_BLT = ? "
                                                     "AND CM_COD_BCO + 0 = ? ORDER BY IIF(CM_BAX_PGT = 'S', 1, 0), CM_COD_PGT"},
                              std::pair{&qCarteira, "SELECT FIRST 1 CM_COD_PGT_DPL, CM_COD_BCO, CM_COD_CLI, CAST(NULL AS INTEGER), "
                                                    "CM_BAX_PGT, CM_VAL_PGT, CM_VAL_PGT FROM TAB_PGT_DPL WHERE CM_TIP_PGT || '' = ? AND CM_NOS_NUM = ? "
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
            rec.vValor = TCentavos::DeColuna(q.value(5));
            rec.vBoleto = TCentavos::DeColuna(q.value(6));
            rec.sCodigo = sCodigo;
            rec.bCarteira = bCarteira;
        }
        q.finish();
        return bAchou;
    }

    // Whether another row of the slip (a part the bank paid before) was settled by this payment:
    // same credit date, same amount paid.
    bool JaAplicado(const TRecebivel& rec, const TPagamento& pg)
    {
        for (const QVariant& v : QVariantList{sBoleto, rec.sNossoCasado, rec.sCodigo, rec.iConta, pg.data, pg.vPago.ParaColuna(), rec.iCod})
            qGemeo.addBindValue(v);
        for (const QVariant& v : doArquivo)
            qGemeo.addBindValue(v);
        ::Executa(qGemeo);
        const bool b = qGemeo.next() && qGemeo.value(0).toInt() > 0;
        qGemeo.finish();
        return b;
    }

    // Whether another row of TAB_RET_LIDO names the bank's same file (another reading of it).
    bool MesmoArquivoLidoAntes()
    {
        QVariantList v = doArquivo;
        v << iCodRet;
        return Sql::Primeiro(db, QStringLiteral("SELECT COUNT(*) FROM TAB_RET_LIDO R WHERE ") + kMesmoArquivo + QStringLiteral(" AND R.CM_COD_RET <> ?"),
                             v)
                   .toInt() > 0;
    }

    QSqlDatabase db;
    QSqlQuery qRecebivel, qCarteira, qGemeo;
    const Cnab::TLeituraLiquidacao* leitura = nullptr;
    const QString sBoleto = Codigo(TFormaPagamento::Boleto);
    TFrmQuerys1& dm1;
    TPagamentosVenda pagamentos;
    TEncargosBoleto encargos;
    QList<int> faturas, clientesCarteira;
    int iCodRet = 0;
    QVariantList doArquivo;
    // The bank's same file (header number or date) was read before in other bytes: its fees of
    // lines of no payment are booked already.
    bool bTarifasLancadas = false;
    // The payments of this file so far, by what tells a line (our-number, credit date, occurrence,
    // title and paid values): the bank lists a payment once, so a second such line repeats it.
    QHash<QString, int> linhasDoArquivo;
};

void TRetornoBoletos::limpa()
{
    iNormais = iJuros = iDesconto = iNaoEncontrados = iJaBaixados = iParciais = iValorDiferente = iRepetidos = iTarifas = 0;
    vTarifas = {};
    repetidos.clear();
    naoEncontrados.clear();
    parciais.clear();
    valorDiferente.clear();
    naoBaixados.clear();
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
        TBaixas baixas(m_p, iCodRet,
                       {arq.sBanco, arq.iCfg, arq.sNumArq.isEmpty() ? QStringLiteral("-") : arq.sNumArq,
                        arq.dataArq.isValid() ? arq.dataArq : QDate(1900, 1, 1)});
        baixas.leitura = arq.leitura;
        // a header with neither number nor date tells no file from another
        baixas.bTarifasLancadas = (!arq.sNumArq.isEmpty() || arq.dataArq.isValid()) && baixas.MesmoArquivoLidoAntes();
        const int iTotal = int(arq.linhas.size());
        for (int i = 1; i < iTotal; ++i) {
            iLinha = i + 1;
            if (progresso)
                progresso(iLinha, iTotal);
            TPagamento pg;
            if (!lePagamento(arq, i, iLinha, progresso, pg)) {
                if (pg.bTarifaAvulsa)
                    lancaTarifa(baixas, arq, pg);
                continue;
            }
            // the same payment listed again in this file
            const QString sLinha = QStringLiteral("%1|%2|%3|%4|%5")
                                       .arg(pg.sNossoMostrado, pg.data.toString(Qt::ISODate), pg.sOcorrencia)
                                       .arg(pg.vTitulo.Centavos())
                                       .arg(pg.vPago.Centavos());
            if (const int iPrimeira = baixas.linhasDoArquivo.value(sLinha); iPrimeira > 0) {
                ++iRepetidos;
                repetidos << s("Linha %1: nosso número %2, pago %3 em %4 - repete a linha %5 deste arquivo")
                                 .arg(iLinha)
                                 .arg(pg.sNossoMostrado, Texto::FormatFloat(QStringLiteral("#,##0.00"), pg.vPago.Reais()), pg.sData)
                                 .arg(iPrimeira);
                continue;
            }
            baixas.linhasDoArquivo.insert(sLinha, iLinha);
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
    arq.leitura = Cnab::LeituraDoArquivo(linhas.first(), arq.sBanco, arq.b240);
    if (!Cnab::ArquivoCompleto(*arq.leitura, linhas, sErro)) {
        sErro += QStringLiteral("\r\n") + s("Nenhum boleto do arquivo foi baixado.");
        return false;
    }
    if (!Cnab::ConfereTotais(*arq.leitura, linhas, sErro)) {
        sErro += QStringLiteral("\r\n") + s("Nenhum boleto do arquivo foi baixado.");
        return false;
    }
    arq.iLargura = arq.b240 ? 240 : 400;
    arq.header = Cnab::Le(arq.leitura->header, linhas.first());
    arq.sNumArq = retorno_boletos::semZerosEsquerda(arq.header.value(s("Número do arquivo")));
    for (const Cnab::TCampo& c : arq.leitura->header.campos)
        if (c.nome.startsWith(s("Data do arquivo")))
            arq.dataArq = Cnab::DataLiquidacao(c, arq.header.value(c.nome));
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

QString TRetornoBoletos::chaveDoArquivo(const TArquivo& arq)
{
    return arq.sNumArq.isEmpty()
               ? QString()
               : QStringLiteral("%1|%2|%3|%4").arg(arq.sBanco).arg(arq.iCfg).arg(arq.sNumArq, arq.dataArq.toString(QStringLiteral("yyyyMMdd")));
}

int TRetornoBoletos::registraLeitura(const TArquivo& arq, const QString& sCaminho)
{
    // A file already read is told by its bytes alone: the bank's number and date name a file the
    // bank may send again in full after a cut copy, whose titles not yet settled must settle
    // then; each title settles once whatever file brings it (the conditional update of the
    // settlement).
    const QString sChave = chaveDoArquivo(arq);
    const QVariant vChave = sChave.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(sChave);
    QString erro;
    const int iCodRet = m_p.InsereLinhaIncrementa(
        QStringLiteral("TAB_RET_LIDO"), QStringLiteral("CM_COD_RET"),
        {{QStringLiteral("CM_COD_CFG_BLT"), arq.iCfg},
         {QStringLiteral("CM_COD_BCO"), arq.sBanco},
         {QStringLiteral("CM_NUM_ARQ"), arq.sNumArq},
         {QStringLiteral("CM_DAT_ARQ"), arq.dataArq.isValid() ? QVariant(arq.dataArq) : QVariant(QMetaType(QMetaType::QDate))},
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
    const Cnab::TCampo* cData = nullptr;
    for (const Cnab::TCampo& c : registroCredito->campos)
        if (c.nome.startsWith(s("Data de crédito")))
            cData = &c;
    pg.data = cData ? Cnab::DataLiquidacao(*cData, campos.value(cData->nome)) : QDate();
    if (!leitura.liquidacoes.contains(sOcorrencia)) {
        naoPagamentos << s("Linha %1: nosso número %2 - %3").arg(iLinha).arg(pg.sNossoMostrado, Cnab::TextoOcorrencia(leitura, sOcorrencia));
        // the fee the bank debits on a line of no payment, booked as a payment's is
        if (leitura.tarifas.contains(sOcorrencia)) {
            pg.vTarifa = retorno_boletos::valor(campos, "Tarifa", iLinha, false);
            pg.bTarifaAvulsa = pg.vTarifa.Positivo();
            pg.sOcorrencia = sOcorrencia;
        }
        return false;
    }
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
    // What the bank reports as interest (where the record gives the paid value: otherwise what
    // came in over the value is) and as granted: the discount and the rebate.
    if (pg.bPagoInformado)
        pg.vJuros = retorno_boletos::valor(campos, "Juros", iLinha, false) + retorno_boletos::valor(campos, "Multa", iLinha, false);
    pg.vDesconto = retorno_boletos::valor(campos, "Desconto", iLinha, false) + retorno_boletos::valor(campos, "Abatimento", iLinha, false);
    pg.sOcorrencia = sOcorrencia;
    pg.bParcial = leitura.parciais.contains(sOcorrencia);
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
                            rec.sNossoCasado = t.trimmed(); // the blanks a bank pads it with are no part of it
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

namespace {
// A payment up to this many times the slip's value and the interest the bank reports is settled
// (the overdue charges of a slip paid late); past it, it is left for a manual settlement.
constexpr qint64 kMultiploPagoBoleto = 10;
} // namespace

void TRetornoBoletos::baixaTitulo(TBaixas& baixas, const TRecebivel& rec, const TPagamento& pg)
{
    const auto reais = [](TCentavos v) { return Texto::FormatFloat(QStringLiteral("#,##0.00"), v.Reais()); };
    const QString& sNossoCasado = rec.sNossoCasado;
    TPagamentosVenda& pagamentos = baixas.pagamentos;
    const auto jaBaixado = [&] {
        ++iJaBaixados;
        jaBaixados << s("%1 - %2").arg(sNossoCasado, reais(pg.vTitulo));
    };
    if (rec.bBaixado) {
        jaBaixado();
        return;
    }
    // More than any slip can carry was never paid on one: a damaged line, left for the user, never
    // booked as the slip's interest.
    if (pg.vPago.Centavos() > kCentavosMaximoBoleto) {
        naoBaixados << s("%1 - pago %2 de %3: mais do que um boleto pode valer (%4); confira o arquivo com o banco e baixe "
                         "manualmente")
                           .arg(sNossoCasado, reais(pg.vPago), reais(rec.vValor), reais(TCentavos::DeCentavos(kCentavosMaximoBoleto)));
        return;
    }
    // Far more than the slip and the interest the bank reports (a misread line, a digit too many)
    // is no interest either: left for the user to check with the bank.
    const qint64 iReferencia = std::max(rec.vValor.Centavos(), pg.vTitulo.Centavos()) + std::max<qint64>(pg.vJuros.Centavos(), 0);
    if (iReferencia > 0 && pg.vPago.Centavos() > kMultiploPagoBoleto * iReferencia) {
        naoBaixados << s("%1 - pago %2 de %3: mais de %4 vezes o valor do boleto; confira o arquivo com o banco e baixe "
                         "manualmente")
                           .arg(sNossoCasado, reais(pg.vPago), reais(rec.vValor))
                           .arg(kMultiploPagoBoleto);
        return;
    }
    // The receivable keeps its own value; the file's title value differing (from the slip's
    // whole value as much as from its open rest) is told, and what the payer paid is measured
    // against the receivable's.
    const TCentavos vValor = rec.vValor;
    if (pg.vTitulo != vValor && pg.vTitulo != rec.vBoleto) {
        ++iValorDiferente;
        valorDiferente << s("%1 - no arquivo %2, no sistema %3").arg(sNossoCasado, reais(pg.vTitulo), reais(vValor));
    }
    // The paid value against the value, the interest and the discount the bank reports: what it
    // paid over them is an increase (taken off an unused discount first), never lost; what it
    // paid under them is no discount the shop gave but a part still due.
    TCentavos vJuros = pg.vJuros, vDesconto = pg.vDesconto;
    qint64 iSobra = pg.vPago.Centavos() - (vValor.Centavos() + vJuros.Centavos() - vDesconto.Centavos());
    if (iSobra > 0 && vDesconto.Positivo()) {
        const qint64 i = std::min(iSobra, vDesconto.Centavos());
        vDesconto = TCentavos::DeCentavos(vDesconto.Centavos() - i);
        iSobra -= i;
    }
    if (iSobra > 0)
        vJuros = TCentavos::DeCentavos(vJuros.Centavos() + iSobra);
    const TCentavos vResto = iSobra < 0 ? TCentavos::DeCentavos(-iSobra) : TCentavos();
    const TCentavos vParte = vValor - vResto;
    const QString sParte = s("%1 - pago %2 de %3, em aberto %4%5")
                               .arg(sNossoCasado, reais(pg.vPago), reais(vValor), reais(vResto),
                                    pg.bParcial ? s(" (") + Cnab::TextoOcorrencia(*baixas.leitura, pg.sOcorrencia) + QLatin1Char(')') : QString());
    if (!rec.bCarteira && baixas.JaAplicado(rec, pg)) {
        // a part of this slip settled by this very payment before (another file bringing the
        // same line), its rest open: the line is done
        jaBaixado();
        return;
    }
    if (vResto.Positivo() && (rec.bCarteira || !vParte.Positivo())) {
        // A portfolio row is not split: the line is left for the user, nothing touched.
        naoBaixados << sParte + s(": baixe manualmente");
        return;
    }
    // Taken only while unsettled: settled by hand, by an earlier file or by another station, it
    // is left as it is and posts nothing.
    const int iTomado =
        vResto.Positivo() ? pagamentos.BaixaRetornoParcial(rec.iCod, pg.data, vValor, vParte, pg.vPago, pg.vTarifa, vDesconto, baixas.iCodRet)
        : rec.bCarteira   ? pagamentos.BaixaRetornoCarteira(rec.iCod, pg.data, pg.vPago, pg.vTarifa, vDesconto)
                          : pagamentos.BaixaRetorno(rec.iCod, pg.data, pg.vPago, pg.vTarifa, vDesconto, baixas.iCodRet);
    if (vResto.Positivo() ? iTomado < 1 : iTomado != 1) {
        jaBaixado();
        return;
    }
    // A portfolio row has no entry of its own (TAB_CONTAS.CM_COD_PGT names receivables):
    // its finance rows stand alone, and the customer's portfolio is worked out again.
    int iPai = 0;
    if (!rec.bCarteira) {
        iPai = baixas.dm1.LancaRecebimento(rec.iCod);
        if (iPai < 1) {
            // its first entry sorted out of its few ("+ 0"), not by walking the ledger's key index
            const QVariant vPai = Sql::Primeiro(
                baixas.db, QStringLiteral("SELECT FIRST 1 CM_COD_CONTA FROM TAB_CONTAS WHERE CM_COD_PGT = ? ORDER BY CM_COD_CONTA + 0"),
                {rec.iCod});
            iPai = vPai.isValid() ? vPai.toInt() : 0;
        }
        if (vResto.Positivo())
            baixas.dm1.LancaRecebimento(iTomado); // the rest's open entry
    } else if (rec.iCli > 0 && !baixas.clientesCarteira.contains(rec.iCli)) {
        baixas.clientesCarteira << rec.iCli;
    }

    // The fee, the interest and the discount under the receivable's entry: with its value they
    // add up to what the bank credited.
    const TEncargosBoleto::TBoleto boleto{rec.bCarteira ? -1 : rec.iCod, rec.iConta, rec.iCli, iPai, sNossoCasado, pg.data};
    const QString sObs = rec.bCarteira ? QString() : QStringLiteral("Boleto");
    try {
        baixas.encargos.Lanca(TEncargosBoleto::TTipo::Tarifa, pg.vTarifa, boleto, sObs);
        baixas.encargos.Lanca(TEncargosBoleto::TTipo::Juros, vJuros, boleto, QString());
        baixas.encargos.Lanca(TEncargosBoleto::TTipo::Desconto, vDesconto, boleto, sObs);
    } catch (const TErroBanco& e) {
        retorno_boletos::falhaAoLancar(e);
    }
    if (vResto.Positivo()) {
        ++iParciais;
        parciais << sParte;
    } else if (vJuros.Positivo()) {
        ++iJuros;
    } else if (vDesconto.Positivo()) {
        ++iDesconto;
    } else {
        ++iNormais;
    }
    if (rec.iFatura > 0 && !baixas.faturas.contains(rec.iFatura))
        baixas.faturas << rec.iFatura;
}

void TRetornoBoletos::lancaTarifa(TBaixas& baixas, const TArquivo& arq, const TPagamento& pg)
{
    if (baixas.bTarifasLancadas)
        return;
    // to the agreement's account on the day the bank gives (the file's, where the line has none),
    // standing alone: no receivable's reopening takes it back
    QDate data = pg.data.isValid() ? pg.data : arq.dataArq;
    if (!data.isValid())
        data = m_p.DataServidor();
    const TEncargosBoleto::TBoleto boleto{-1, arq.contas.value(0, -1), -1, 0, pg.sNossoMostrado, data};
    try {
        baixas.encargos.Lanca(TEncargosBoleto::TTipo::Tarifa, pg.vTarifa, boleto, Cnab::TextoOcorrencia(*arq.leitura, pg.sOcorrencia));
    } catch (const TErroBanco& e) {
        retorno_boletos::falhaAoLancar(e);
    }
    ++iTarifas;
    vTarifas = vTarifas + pg.vTarifa;
}

void TRetornoBoletos::concluiLeitura(TBaixas& baixas, int iCodRet)
{
    // each invoice's documents once its slips of the file are all in
    for (int iFatura : baixas.faturas)
        baixas.dm1.VerificaQuitados(iFatura);
    for (int iCli : baixas.clientesCarteira)
        baixas.dm1.NovoRecalcCart(iCli, false);
    ExecutaComando(baixas.db, QStringLiteral("UPDATE TAB_RET_LIDO SET CM_QTD_BAIXADOS = ? WHERE CM_COD_RET = ?"),
                   {iNormais + iJuros + iDesconto + iParciais, iCodRet});
}
