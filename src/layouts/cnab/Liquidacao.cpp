#include "layouts/cnab/Liquidacao.h"

#include "core/Dinheiro.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "layouts/cnab/Bancos.h"

#include <algorithm>
#include <memory>

namespace Cnab::cnab_liquidacao {

// A field the reading only reads.
TCampo L(int ini, int tam, const char* sNome, TFormato f = TFormato::N)
{
    return TCampo{ini, tam, s(sNome), f, [](const TContexto&) { return QVariant(); }};
}

QHash<QString, QString> textos(std::initializer_list<std::pair<const char*, const char*>> l)
{
    QHash<QString, QString> h;
    for (const auto& [c, t] : l)
        h.insert(QString::fromLatin1(c), s(t));
    return h;
}

// The occurrences of the FEBRABAN CNAB 240 frame the banks share.
const QHash<QString, QString>& ocorrencias240()
{
    static const QHash<QString, QString> h = textos({
        {"02", "Entrada confirmada"},
        {"03", "Entrada rejeitada"},
        {"04", "Transferência de carteira/entrada"},
        {"05", "Transferência de carteira/baixa"},
        {"06", "Liquidação"},
        {"09", "Baixa"},
        {"11", "Títulos em carteira (em ser)"},
        {"12", "Confirmação de recebimento de instrução de abatimento"},
        {"13", "Confirmação de recebimento de instrução de cancelamento de abatimento"},
        {"14", "Confirmação de recebimento de instrução de alteração de vencimento"},
        {"17", "Liquidação após baixa ou liquidação de título não registrado"},
        {"19", "Confirmação de recebimento de instrução de protesto"},
        {"20", "Confirmação de recebimento de instrução de sustação/cancelamento de protesto"},
        {"23", "Remessa a cartório (aponte em cartório)"},
        {"25", "Protestado e baixado (baixa por ter sido protestado)"},
        {"26", "Instrução rejeitada"},
        {"28", "Débito de tarifas/custas"},
        {"30", "Alteração de dados rejeitada"},
    });
    return h;
}

// A CNAB 240 reading: the FEBRABAN file header, segment T with the title value and fee (the
// our-number where the bank's layout places it, completa), segment U with the interest, fine and
// charges (18-32), the discount (33-47) and rebate (48-62) granted, the value the payer paid
// (78-92), the net credited (93-107) and the credit date. The fee is reported apart from the paid
// value: a bank that credits the whole amount and debits the fee later writes paid = credited.
TLeituraLiquidacao leitura240(const char* sBanco, QList<TCampo> header, int iValor, int iTarifa, int iCredito)
{
    TLeituraLiquidacao l;
    l.sBanco = QString::fromLatin1(sBanco);
    l.b240 = true;
    header << L(144, 8, "Data do arquivo", TFormato::D8) << L(158, 6, "Número do arquivo");
    l.header = ComLacunas(s("header de arquivo de retorno"), 240, header);
    l.titulos = {
        {ComLacunas(s("segmento T"), 240,
                    {L(9, 5, "Sequência no lote"), L(16, 2, "Código de ocorrência"), L(iValor, 15, "Valor do título"),
                     L(iTarifa, 15, "Tarifa")}),
         14, s("T"), true},
        {ComLacunas(s("segmento U"), 240,
                    {L(9, 5, "Sequência no lote"), L(18, 15, "Juros"), L(33, 15, "Desconto"), L(48, 15, "Abatimento"),
                     L(78, 15, "Valor pago"), L(93, 15, "Valor creditado"),
                     L(iCredito, 8, "Data de crédito", TFormato::D8)}),
         14, s("U"), false}};
    l.liquidacoes = {s("06"), s("17")};
    l.ocorrencias = ocorrencias240();
    l.bPagoInformado = true;
    // FEBRABAN's batch trailer of a return: the batch's titles of simple, linked, pledged and
    // discounted collection
    l.totais = {{24, 6, 30, 17}, {47, 6, 53, 17}, {70, 6, 76, 17}, {93, 6, 99, 17}};
    return l;
}

QList<TCampo> header240Conta()
{
    return {L(19, 14, "CNPJ"), L(53, 5, "Agência"), L(59, 12, "Conta")};
}

// A CNAB 400 detail marked by sMarca: the fields the bank's table places, and the occurrence,
// rebate (228-240) and discount (241-253) every bank's detail has there.
TRegistroRetorno detalhe400(const char* sMarca, QList<TCampo> campos)
{
    campos << L(109, 2, "Código de ocorrência") << L(228, 13, "Abatimento") << L(241, 13, "Desconto");
    return {ComLacunas(s("detalhe de retorno"), 400, campos), 1, QString::fromLatin1(sMarca), true};
}

QList<TRegistroRetorno> marcas(std::initializer_list<const char*> m, const QList<TCampo>& campos)
{
    QList<TRegistroRetorno> r;
    for (const char* sMarca : m)
        r << detalhe400(sMarca, campos);
    return r;
}

TLeituraLiquidacao leitura400(const char* sBanco, QList<TCampo> header, QList<TRegistroRetorno> titulos,
                              QStringList liquidacoes, QHash<QString, QString> ocorrencias, QStringList parciais = {})
{
    TLeituraLiquidacao l;
    l.sBanco = QString::fromLatin1(sBanco);
    header << L(1, 9, "Identificação", TFormato::A) << L(77, 3, "Banco");
    if (std::none_of(header.begin(), header.end(), [](const TCampo& c) { return c.nome.startsWith(s("Data do arquivo")); }))
        header << L(95, 6, "Data do arquivo", TFormato::D6);
    l.header = ComLacunas(s("header de arquivo de retorno"), 400, header);
    l.titulos = std::move(titulos);
    l.liquidacoes = std::move(liquidacoes);
    l.ocorrencias = std::move(ocorrencias);
    l.parciais = std::move(parciais);
    return l;
}

// The fields shared by the CNAB 400 details whose values stand where Itaú's do.
QList<TCampo> valores400(int iTarifa = 176)
{
    return {L(153, 13, "Valor do título"),
            L(iTarifa, 189 - iTarifa, "Tarifa"), L(254, 13, "Valor creditado"), L(296, 6, "Data de crédito", TFormato::D6)};
}

struct TTabelas {
    std::vector<std::unique_ptr<TLeituraLiquidacao>> lista;
    void add(TLeituraLiquidacao l) { lista.push_back(std::make_unique<TLeituraLiquidacao>(std::move(l))); }
};

// The bank's layout of a reading: the component's records of that bank and layout.
const TLayoutCnab* layoutDe(const TLeituraLiquidacao& l)
{
    static const QHash<QString, const TLayoutCnab& (*)()> bancos = {
        {QStringLiteral("341"), &LayoutItau},     {QStringLiteral("237"), &LayoutBradesco}, {QStringLiteral("033"), &LayoutSantander},
        {QStringLiteral("001"), &LayoutBrasil},   {QStringLiteral("756"), &LayoutBancoob},  {QStringLiteral("748"), &LayoutSicredi}};
    if (l.sBanco == QStringLiteral("104"))
        return l.b240 || l.bSigcb ? &LayoutCaixa() : nullptr;
    const auto f = bancos.value(l.sBanco);
    return f ? &f() : nullptr;
}

// Each reading's title records with the our-number where its bank's layout places it (its check
// digit apart; Caixa SICOB's CNAB 400 keeps its own), and the bank's debit of fees ("28") where
// its table has it.
void completa(TTabelas& r)
{
    for (auto& pl : r.lista) {
        TLeituraLiquidacao& l = *pl;
        if (l.ocorrencias.contains(QStringLiteral("28")))
            l.tarifas << QStringLiteral("28");
        l.layout = layoutDe(l);
        if (!l.layout)
            continue;
        const QList<TCampo> nosso = CamposNossoNumero(*l.layout, !l.b240);
        for (TRegistroRetorno& rr : l.titulos) {
            if (!rr.bInicia) // CNAB 240's segment U
                continue;
            QList<TCampo> campos;
            for (const TCampo& c : rr.registro.campos)
                if (c.nome != s("brancos"))
                    campos << c;
            rr.registro = ComLacunas(rr.registro.nome, rr.registro.largura, campos + nosso);
        }
    }
}

const TTabelas& tabelas()
{
    static const TTabelas t = [] {
        TTabelas r;
        // ---- CNAB 400 ----
        // The trailers' fields that count and sum the titles of the file itself, as each bank's
        // manual defines them (totais). A trailer's per-wallet totals of the titles the bank holds
        // in collection (Itaú's 18-25, 58-65 and 178-185, Banco do Brasil's CNAB 400 ones,
        // Santander's CNAB 240 batch trailer) are the portfolio's, not the file's, and are not
        // compared with it; where no field counts the file, nothing is.
        TLeituraLiquidacao itau = leitura400("341", {L(27, 4, "Agência"), L(33, 5, "Conta"), L(109, 5, "Número do arquivo")},
                         marcas({"101", "102"}, valores400()), {s("06"), s("07"), s("08")},
                         textos({{"02", "ENTRADA CONFIRMADA"},
                                 {"03", "ENTRADA REJEITADA"},
                                 {"04", "ALTERAÇÃO DE DADOS - NOVA ENTRADA OU ALTERAÇÃO/EXCLUSÃO DE DADOS ACATADA"},
                                 {"05", "ALTERAÇÃO DE DADOS - BAIXA"},
                                 {"06", "LIQUIDAÇÃO NORMAL"},
                                 {"07", "LIQUIDAÇÃO PARCIAL - COBRANÇA INTELIGENTE"},
                                 {"08", "LIQUIDAÇÃO EM CARTÓRIO"},
                                 {"09", "BAIXA SIMPLES"},
                                 {"10", "BAIXA POR TER SIDO LIQUIDADO"},
                                 {"11", "EM SER"},
                                 {"12", "ABATIMENTO CONCEDIDO"},
                                 {"13", "ABATIMENTO CANCELADO"},
                                 {"14", "VENCIMENTO ALTERADO"},
                                 {"15", "BAIXAS REJEITADAS"},
                                 {"16", "INSTRUÇÕES REJEITADAS"},
                                 {"17", "ALTERAÇÃO/EXCLUSÃO DE DADOS REJEITADOS"},
                                 {"23", "ENCAMINHADO A PROTESTO"},
                                 {"28", "DÉBITO DE TARIFAS/CUSTAS"}}),
                         {s("07")});
        // Itaú's trailer: the file's details and the sum of their titles
        itau.totais = {{213, 8, 221, 14}};
        r.add(std::move(itau));
        // Bradesco's detail by its own manual: the fee (despesas de cobrança, 176-188) stands apart
        // from the value the payer paid (valor pago, 254-266), beside the interest (juros de mora,
        // 267-279) and the discount it granted (241-253); the credit is the paid value less the fee.
        TLeituraLiquidacao bradesco = leitura400("237", {L(27, 20, "Código do beneficiário"), L(109, 5, "Número do arquivo")},
                         marcas({"101", "102"}, {L(153, 13, "Valor do título"), L(176, 13, "Tarifa"), L(254, 13, "Valor pago"),
                                                 L(267, 13, "Juros"), L(296, 6, "Data de crédito", TFormato::D6)}),
                         {s("06"), s("15"), s("17")},
                         textos({{"02", "Entrada Confirmada"},
                                 {"03", "Entrada Rejeitada"},
                                 {"06", "Liquidação normal"},
                                 {"09", "Baixado Automat. via Arquivo"},
                                 {"10", "Baixado conforme instruções da Agência"},
                                 {"11", "Em Ser - Arquivo de Títulos pendentes"},
                                 {"12", "Abatimento Concedido"},
                                 {"13", "Abatimento Cancelado"},
                                 {"14", "Vencimento Alterado"},
                                 {"15", "Liquidação em Cartório"},
                                 {"17", "Liquidação após baixa ou Título não registrado"},
                                 {"19", "Confirmação Receb. Inst. de Protesto"},
                                 {"23", "Entrada do Título em Cartório"},
                                 {"24", "Entrada rejeitada por CEP Irregular"},
                                 {"28", "Débito de tarifas/custas"},
                                 {"30", "Alteração de Outros Dados Rejeitados"}}));
        bradesco.bPagoInformado = true;
        // its entries confirmed ("02") carry the fee the bank debits for them
        bradesco.tarifas << QStringLiteral("02");
        r.add(std::move(bradesco));
        r.add(leitura400("033", {L(27, 4, "Agência"), L(31, 8, "Conta")}, marcas({"101", "102"}, valores400()),
                         {s("06"), s("07"), s("08"), s("17")},
                         textos({{"01", "título não existe"},
                                 {"02", "entrada tít. confirmada"},
                                 {"03", "entrada tít. rejeitada"},
                                 {"06", "liquidação"},
                                 {"07", "liquidação por conta"},
                                 {"08", "liquidação por saldo"},
                                 {"09", "baixa automática"},
                                 {"10", "tít. baix. conf. instrução"},
                                 {"11", "em ser"},
                                 {"12", "abatimento concedido"},
                                 {"13", "abatimento cancelado"},
                                 {"14", "prorrogação de vencimento"},
                                 {"17", "liquidado em cartório"},
                                 {"28", "débito de tarifas/custas"}}),
                         {s("07")}));
        const QHash<QString, QString> ocorrenciasBB = textos({{"02", "Confirmação de Entrada de Título"},
                                                              {"03", "Comando recusado"},
                                                              {"05", "Liquidado sem registro"},
                                                              {"06", "Liquidação Normal"},
                                                              {"07", "Liquidação por Conta"},
                                                              {"08", "Liquidação por Saldo"},
                                                              {"09", "Baixa de Título"},
                                                              {"10", "Baixa Solicitada"},
                                                              {"12", "Abatimento Concedido"},
                                                              {"14", "Alteração de Vencimento"},
                                                              {"15", "Liquidação em Cartório"},
                                                              {"23", "Indicação de encaminhamento a cartório"},
                                                              {"28", "Débito de Tarifas"}});
        const QStringList liquidacoesBB{s("05"), s("06"), s("07"), s("08"), s("15")};
        QList<TRegistroRetorno> bb = marcas({"700"}, {L(153, 13, "Valor do título"),
                                                      L(176, 6, "Data de crédito", TFormato::D6), L(182, 7, "Tarifa"),
                                                      L(306, 13, "Valor creditado")});
        bb << marcas({"101", "102"}, valores400(182));
        r.add(leitura400("001", {L(27, 4, "Agência"), L(32, 8, "Conta"), L(101, 7, "Número do arquivo"), L(150, 7, "Convênio")},
                         bb, liquidacoesBB, ocorrenciasBB, {s("07")}));
        const QHash<QString, QString> ocorrenciasCaixa = textos({{"01", "Entrada Confirmada"},
                                                                 {"02", "Baixa Confirmada"},
                                                                 {"03", "Abatimento Concedido"},
                                                                 {"04", "Abatimento Cancelado"},
                                                                 {"05", "Vencimento Alterado"},
                                                                 {"06", "Uso da Empresa Alterado"},
                                                                 {"07", "Prazo de Protesto Alterado"},
                                                                 {"08", "Prazo de Devolução Alterado"},
                                                                 {"09", "Alteração Confirmada"},
                                                                 {"21", "Liquidação"},
                                                                 {"22", "Liquidação em Cartório"},
                                                                 {"23", "Baixa por Devolução"},
                                                                 {"25", "Baixa por Protesto"},
                                                                 {"99", "Rejeição do Título"}});
        // Caixa SICOB: the our-number of its CNAB 400 detail lacks the three zeros its 11 digits
        // begin with.
        QList<TCampo> caixa{L(65, 8, "Nosso número", TFormato::A), L(153, 13, "Valor do título"), L(176, 13, "Tarifa"),
                            L(254, 13, "Valor creditado"), L(294, 6, "Data de crédito", TFormato::D6)};
        TLeituraLiquidacao sicob =
            leitura400("104", {L(27, 4, "Agência"), L(34, 8, "Conta")}, marcas({"101", "102"}, caixa), {s("21"), s("22")}, ocorrenciasCaixa);
        sicob.sPrefixoNosso = QStringLiteral("000");
        r.add(std::move(sicob));
        // Caixa SIGCB: the header names the agency (27-30) and the beneficiary's code (31-37, six
        // digits or seven, blanks after it); the detail the fee (176-188, debited on a date of its own),
        // the value paid (254-266), the interest (267-279) and the fine (280-292).
        QList<TCampo> sigcb{L(153, 13, "Valor do título"), L(176, 13, "Tarifa"),
                            L(254, 13, "Valor pago"), L(267, 13, "Juros"), L(280, 13, "Multa"),
                            L(294, 6, "Data de crédito", TFormato::D6)};
        TLeituraLiquidacao sigcb400 = leitura400("104", {L(27, 4, "Agência"), L(31, 7, "Código do beneficiário")},
                                                 marcas({"101", "102", "701", "702"}, sigcb), {s("21"), s("22")}, ocorrenciasCaixa);
        sigcb400.bSigcb = true;
        sigcb400.bPagoInformado = true;
        r.add(std::move(sigcb400));
        r.add(leitura400("756", {L(27, 4, "Agência"), L(32, 9, "Código do beneficiário")},
                         marcas({"102"}, {L(153, 13, "Valor do título"),
                                          L(176, 6, "Data de crédito", TFormato::D6), L(182, 7, "Tarifa"),
                                          L(306, 13, "Valor creditado")}),
                         {s("05"), s("06"), s("15")},
                         textos({{"02", "Confirmação Entrada Título"},
                                 {"05", "Liquidação Sem Registro"},
                                 {"06", "Liquidação Normal"},
                                 {"09", "Baixa de Título"},
                                 {"10", "Baixa Solicitada"},
                                 {"11", "Títulos em Ser"},
                                 {"12", "Abatimento Concedido"},
                                 {"13", "Abatimento Cancelado"},
                                 {"14", "Alteração de Vencimento"},
                                 {"15", "Liquidação em Cartório"},
                                 {"23", "Encaminhado a Protesto"},
                                 {"27", "Confirmação Alteração Dados"},
                                 {"48", "Confirmação de instrução de transferência de carteira/modalidade de cobrança"}})));
        r.add(leitura400("748",
                         {L(27, 5, "Código do beneficiário"), L(32, 14, "CNPJ"), L(95, 8, "Data do arquivo (aaaammdd)"),
                          L(111, 7, "Número do arquivo")},
                         marcas({"102"}, {L(153, 13, "Valor do título"),
                                          L(182, 7, "Tarifa"), L(254, 13, "Valor creditado"),
                                          L(329, 8, "Data de crédito (aaaammdd)", TFormato::A)}),
                         {s("06"), s("15"), s("17")},
                         textos({{"02", "Entrada confirmada"},
                                 {"03", "Entrada rejeitada"},
                                 {"06", "Liquidação normal"},
                                 {"09", "Baixado automaticamente via arquivo"},
                                 {"10", "Baixado conforme instruções da cooperativa de crédito"},
                                 {"12", "Abatimento concedido"},
                                 {"13", "Abatimento cancelado"},
                                 {"14", "Vencimento alterado"},
                                 {"15", "Liquidação em cartório"},
                                 {"17", "Liquidação após baixa"},
                                 {"24", "Entrada rejeitada por CEP irregular"},
                                 {"28", "Tarifa"}})));
        // ---- CNAB 240 ----
        r.add(leitura240("001", header240Conta(), 82, 199, 146));
        TLeituraLiquidacao santander240 = leitura240("033", header240Conta(), 78, 194, 146);
        santander240.totais.clear(); // its batch trailer counts the titles in collection
        santander240.bLoteSoDetalhes = true;
        r.add(std::move(santander240));
        r.add(leitura240("756", header240Conta(), 82, 199, 138));
        r.add(leitura240("104", {L(19, 14, "CNPJ"), L(53, 5, "Agência"), L(59, 6, "Código do beneficiário")}, 82, 199, 146));
        r.add(leitura240("748", header240Conta(), 82, 199, 146));
        completa(r);
        return r;
    }();
    return t;
}

} // namespace Cnab::cnab_liquidacao

const Cnab::TCampo* Cnab::CampoDe(const TRegistro& r, const QString& sNome)
{
    for (const TCampo& c : r.campos)
        if (c.nome == sNome)
            return &c;
    return nullptr;
}

const Cnab::TLeituraLiquidacao* Cnab::LeituraLiquidacao(const QString& sBanco, bool b240, bool bSigcb)
{
    for (const auto& l : cnab_liquidacao::tabelas().lista)
        if (l->sBanco == sBanco && l->b240 == b240 && l->bSigcb == bSigcb)
            return l.get();
    return nullptr;
}

const Cnab::TLeituraLiquidacao* Cnab::LeituraDoArquivo(const QString& sPrimeira, const QString& sBanco, bool b240)
{
    // SIGCB's header has blanks after the beneficiary's code where SICOB's carries its account
    // (34-41).
    const bool bSigcb = !b240 && sBanco == QStringLiteral("104") && sPrimeira.mid(37, 9).trimmed().isEmpty() &&
                        !Digitos(sPrimeira.mid(30, 7)).isEmpty();
    return LeituraLiquidacao(sBanco, b240, bSigcb);
}

QString Cnab::PorQueNaoERetorno(const QString& p)
{
    const QString sBrancos = s(" (o arquivo pode ter perdido os brancos do fim das linhas).");
    if (p.startsWith(QStringLiteral("02RETORNO")) && p.size() != 400)
        return s("A primeira linha tem %1 posições, e a de um arquivo CNAB 400 tem 400").arg(p.size()) + sBrancos;
    if (p.size() == 240 && p.at(142) != QLatin1Char('2'))
        return s("A posição 143 do header do arquivo é \"%1\", e a de um arquivo de retorno é \"2\"%2.")
            .arg(p.at(142), p.at(142) == QLatin1Char('1') ? s(" (este parece ser um arquivo de remessa)") : QString());
    if (p.size() != 240 && p.size() != 400)
        return s("A primeira linha tem %1 posições, e a de um arquivo CNAB 240 tem 240 e a de um CNAB 400, 400").arg(p.size()) + sBrancos;
    return {};
}

bool Cnab::IdentificaLiquidacao(const QString& p, QString& sBanco, bool& b240, QString& sErro)
{
    const QString sNaoE = s("Não é um arquivo de  Retorno de cobrança CNAB240 ou CNAB400") + QStringLiteral("\r\n");
    if (const QString sMotivo = PorQueNaoERetorno(p); !sMotivo.isEmpty()) {
        sErro = sNaoE + sMotivo;
        return false;
    }
    if (p.startsWith(QStringLiteral("02RETORNO"))) {
        sBanco = p.mid(76, 3);
        b240 = false;
        if (!LeituraLiquidacao(sBanco, false)) {
            sErro = s("Arquivo de retorno não pertence aos bancos: ITAU, BRADESCO, BANCO DO BRASIL, SANTANDER ,CAIXA "
                      "ECONOMICA FEDERAL, SICOOB ou SICREDI.");
            return false;
        }
        return true;
    }
    if (p.size() == 240) {
        sBanco = p.left(3);
        if (sBanco == QStringLiteral("353") || sBanco == QStringLiteral("008"))
            sBanco = QStringLiteral("033");
        b240 = true;
        if (LeituraLiquidacao(sBanco, true))
            return true;
        sErro = sNaoE + s("O banco %1 do header não é um dos que o sistema lê em CNAB 240.").arg(p.left(3));
        return false;
    }
    sErro = sNaoE + s("A primeira linha não começa com \"02RETORNO\", como a de um arquivo de retorno CNAB 400.");
    return false;
}

namespace Cnab::cnab_liquidacao {

// A count of a trailer, or -1 where the bank leaves it blank or zero.
int contagem(const QString& l, int ini, int tam)
{
    const QString v = l.mid(ini - 1, tam);
    return Digitos(v) == v && v.toInt() > 0 ? v.toInt() : -1;
}

} // namespace Cnab::cnab_liquidacao

bool Cnab::ArquivoCompleto(const TLeituraLiquidacao& leitura, const QStringList& linhas, QString& sErro)
{
    using cnab_liquidacao::contagem;
    const bool b240 = leitura.b240;
    const int iLargura = b240 ? 240 : 400;
    const int n = int(linhas.size());
    for (int i = 0; i < n; ++i)
        if (linhas.at(i).size() != iLargura) {
            sErro = s("A linha %1 do arquivo de retorno tem %2 posições em vez de %3.").arg(i + 1).arg(linhas.at(i).size()).arg(iLargura);
            return false;
        }
    const QString sIncompleto = s(": o arquivo está incompleto.");
    if (!b240) {
        for (int i = 1; i < n - 1; ++i)
            if (linhas.at(i).startsWith(QLatin1Char('9'))) {
                sErro = s("A linha %1 do arquivo de retorno é um trailer (9), e há registros depois dela.").arg(i + 1);
                return false;
            }
        if (n < 2 || !linhas.last().startsWith(QLatin1Char('9'))) {
            sErro = s("O arquivo de retorno termina sem o registro trailer (9)") + sIncompleto;
            return false;
        }
        const int iSeq = contagem(linhas.last(), 395, 6);
        if (iSeq > 0 && iSeq != n) {
            sErro = s("O trailer do arquivo de retorno é o registro %1, e o arquivo tem %2 registros.").arg(iSeq).arg(n);
            return false;
        }
        return true;
    }
    int iInicioLote = -1, iLotes = 0;
    for (int i = 1; i < n; ++i) {
        const QString& l = linhas.at(i);
        const QChar tipo = l.at(7);
        if (tipo == QLatin1Char('9')) {
            if (i != n - 1) {
                sErro = s("A linha %1 do arquivo de retorno é o trailer do arquivo (9), e há registros depois dela.").arg(i + 1);
                return false;
            }
            if (iInicioLote >= 0)
                break; // its batch unclosed: told below
            const int iQtdLotes = contagem(l, 18, 6), iQtdRegistros = contagem(l, 24, 6);
            if (iQtdLotes > 0 && iQtdLotes != iLotes) {
                sErro = s("O trailer do arquivo de retorno conta %1 lotes, e o arquivo tem %2.").arg(iQtdLotes).arg(iLotes);
                return false;
            }
            if (iQtdRegistros > 0 && iQtdRegistros != n) {
                sErro = s("O trailer do arquivo de retorno conta %1 registros, e o arquivo tem %2.").arg(iQtdRegistros).arg(n);
                return false;
            }
            return true;
        }
        if (tipo == QLatin1Char('1')) {
            if (iInicioLote >= 0) {
                sErro = s("O lote da linha %1 do arquivo de retorno não tem o trailer de lote (5)").arg(iInicioLote + 1) + sIncompleto;
                return false;
            }
            iInicioLote = i;
        } else if (tipo == QLatin1Char('5')) {
            if (iInicioLote < 0) {
                sErro = s("A linha %1 do arquivo de retorno é um trailer de lote (5) sem o header do lote.").arg(i + 1);
                return false;
            }
            const int iQtd = contagem(l, 18, 6);
            const int iNoLote = leitura.bLoteSoDetalhes ? i - iInicioLote - 1 : i - iInicioLote + 1;
            // A bank whose count is of the details alone may also write FEBRABAN's (header,
            // details and trailer): no text of the bank says which, so either is read.
            const bool bFebraban = leitura.bLoteSoDetalhes && iQtd == i - iInicioLote + 1;
            if (iQtd > 0 && iQtd != iNoLote && !bFebraban) {
                sErro = s("O trailer do lote da linha %1 do arquivo de retorno conta %2 registros, e o lote tem %3.")
                            .arg(iInicioLote + 1)
                            .arg(iQtd)
                            .arg(iNoLote);
                return false;
            }
            ++iLotes;
            iInicioLote = -1;
        } else if (iInicioLote < 0 || tipo == QLatin1Char('0')) {
            sErro = s("A linha %1 do arquivo de retorno (registro \"%2\") está fora de um lote.").arg(i + 1).arg(tipo);
            return false;
        }
    }
    sErro = iInicioLote >= 0 && !linhas.last().mid(7, 1).startsWith(QLatin1Char('9'))
                ? s("O arquivo de retorno termina sem o trailer do lote (5) e sem o trailer do arquivo (9)") + sIncompleto
            : iInicioLote >= 0 ? s("O lote da linha %1 do arquivo de retorno não tem o trailer de lote (5)").arg(iInicioLote + 1) + sIncompleto
                               : s("O arquivo de retorno termina sem o trailer do arquivo (9)") + sIncompleto;
    return false;
}

namespace Cnab::cnab_liquidacao {

// A total of a trailer (a count or cents); -1 where the bank leaves it blank or zero.
qint64 total(const QString& l, int ini, int tam)
{
    const QString v = l.mid(ini - 1, tam);
    return Digitos(v) == v && v.toLongLong() > 0 ? v.toLongLong() : -1;
}

QString reais(qint64 centavos) { return TCentavos::DeCentavos(centavos).Texto(); }

// The trailer's counts and sums of these titles (iQtd titles summing iCentavos); sOnde names the
// trailer in the message, sDeQue what it closes ("o arquivo", "o lote").
bool confereTrailer(const TLeituraLiquidacao& l, const QString& sTrailer, int iQtd, qint64 iCentavos, const QString& sOnde,
                    const QString& sDeQue, QString& sErro)
{
    qint64 iQtdTrailer = -1, iValorTrailer = -1;
    for (const TLeituraLiquidacao::TTotal& t : l.totais) {
        if (const qint64 q = total(sTrailer, t.iQtd, t.iTamQtd); q > 0)
            iQtdTrailer = std::max<qint64>(iQtdTrailer, 0) + q;
        if (const qint64 v = total(sTrailer, t.iValor, t.iTamValor); v > 0)
            iValorTrailer = std::max<qint64>(iValorTrailer, 0) + v;
    }
    const QString sIncompleto = s(": o arquivo está incompleto ou foi alterado.");
    if (iQtdTrailer > 0 && iQtdTrailer != iQtd) {
        sErro = s("%1 conta %2 títulos, e %3 tem %4").arg(sOnde).arg(iQtdTrailer).arg(sDeQue).arg(iQtd) + sIncompleto;
        return false;
    }
    if (iValorTrailer > 0 && iValorTrailer != iCentavos) {
        sErro = s("%1 soma R$ %2 nos títulos, e os títulos d%3 somam R$ %4")
                    .arg(sOnde, reais(iValorTrailer), sDeQue, reais(iCentavos)) +
                sIncompleto;
        return false;
    }
    return true;
}

// The title's value in cents of a title record (0 where it is no number: the reading tells it).
qint64 valorDoTitulo(const TRegistro& r, const QString& sLinha)
{
    const QString v = Le(r, sLinha).value(s("Valor do título"));
    return Digitos(v) == v ? v.toLongLong() : 0;
}

} // namespace Cnab::cnab_liquidacao

bool Cnab::ConfereTotais(const TLeituraLiquidacao& l, const QStringList& linhas, QString& sErro)
{
    using namespace cnab_liquidacao;
    if (l.totais.isEmpty() || l.titulos.isEmpty())
        return true;
    if (!l.b240) {
        int iQtd = 0;
        qint64 iCentavos = 0;
        for (const QString& linha : linhas)
            for (const TRegistroRetorno& rr : l.titulos)
                if (linha.left(rr.sMarca.size()) == rr.sMarca) {
                    ++iQtd;
                    iCentavos += valorDoTitulo(rr.registro, linha);
                    break;
                }
        return confereTrailer(l, linhas.last(), iQtd, iCentavos, s("O trailer do arquivo de retorno"), s("o arquivo"), sErro);
    }
    const TRegistroRetorno& t = l.titulos.at(0);
    int iInicio = -1, iQtd = 0;
    qint64 iCentavos = 0;
    for (int i = 0; i < linhas.size(); ++i) {
        const QString& linha = linhas.at(i);
        const QChar tipo = linha.at(7);
        if (tipo == QLatin1Char('1')) {
            iInicio = i;
            iQtd = 0;
            iCentavos = 0;
        } else if (tipo == QLatin1Char('3') && linha.mid(t.iPos - 1, t.sMarca.size()) == t.sMarca) {
            ++iQtd;
            iCentavos += valorDoTitulo(t.registro, linha);
        } else if (tipo == QLatin1Char('5') &&
                   !confereTrailer(l, linha, iQtd, iCentavos, s("O trailer do lote da linha %1 do arquivo de retorno").arg(iInicio + 1),
                                   s("o lote"), sErro)) {
            return false;
        }
    }
    return true;
}

QDate Cnab::DataLiquidacao(const TCampo& c, const QString& v)
{
    if (Digitos(v) != v || v.toLongLong() == 0)
        return {};
    if (c.nome.contains(QStringLiteral("(aaaammdd)")))
        return QDate::fromString(v, QStringLiteral("yyyyMMdd"));
    if (c.formato == TFormato::D6) {
        const QDate d = QDate::fromString(v.left(4) + QStringLiteral("20") + v.mid(4, 2), QStringLiteral("ddMMyyyy"));
        return d;
    }
    return QDate::fromString(v, QStringLiteral("ddMMyyyy"));
}

QString Cnab::TextoOcorrencia(const TLeituraLiquidacao& l, const QString& sCodigo)
{
    const QString t = l.ocorrencias.value(sCodigo);
    return t.isEmpty() ? s("Ocorrência ") + sCodigo : sCodigo + QStringLiteral(" - ") + t;
}
