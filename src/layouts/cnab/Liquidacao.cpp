#include "layouts/cnab/Liquidacao.h"

#include "core/Utf8.h"

#include <algorithm>
#include <memory>

namespace cnab_liquidacao {

using namespace Cnab;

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

// A CNAB 240 reading: the FEBRABAN file header, segment T with the bank's our-number, title
// value and fee, segment U with the credited value and the credit date.
TLeituraLiquidacao leitura240(const char* sBanco, QList<TCampo> header, const TCampo& nossoNumero, int iValor, int iTarifa,
                              int iCredito)
{
    TLeituraLiquidacao l;
    l.sBanco = QString::fromLatin1(sBanco);
    l.b240 = true;
    header << L(144, 8, "Data do arquivo", TFormato::D8) << L(158, 6, "Número do arquivo");
    l.header = ComLacunas(s("header de arquivo de retorno"), 240, header);
    l.titulos = {
        {ComLacunas(s("segmento T"), 240,
                    {L(9, 5, "Sequência no lote"), L(16, 2, "Código de ocorrência"), nossoNumero,
                     L(iValor, 15, "Valor do título"), L(iTarifa, 15, "Tarifa")}),
         14, s("T"), true},
        {ComLacunas(s("segmento U"), 240,
                    {L(9, 5, "Sequência no lote"), L(93, 15, "Valor creditado"), L(iCredito, 8, "Data de crédito", TFormato::D8)}),
         14, s("U"), false}};
    l.liquidacoes = {s("06"), s("17")};
    l.ocorrencias = ocorrencias240();
    return l;
}

QList<TCampo> header240Conta()
{
    return {L(19, 14, "CNPJ"), L(53, 5, "Agência"), L(59, 12, "Conta")};
}

// A CNAB 400 detail marked by sMarca: the fields the bank's table places.
TRegistroRetorno detalhe400(const char* sMarca, QList<TCampo> campos)
{
    campos << L(109, 2, "Código de ocorrência");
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
                              QStringList liquidacoes, QHash<QString, QString> ocorrencias)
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
    return l;
}

// The fields shared by the CNAB 400 details whose values stand where Itaú's do.
QList<TCampo> valores400(int iNossoNumero, int iTamNossoNumero, int iTarifa = 176)
{
    return {L(iNossoNumero, iTamNossoNumero, "Nosso número", TFormato::A), L(153, 13, "Valor do título"),
            L(iTarifa, 189 - iTarifa, "Tarifa"), L(254, 13, "Valor creditado"), L(296, 6, "Data de crédito", TFormato::D6)};
}

struct TTabelas {
    std::vector<std::unique_ptr<TLeituraLiquidacao>> lista;
    void add(TLeituraLiquidacao l) { lista.push_back(std::make_unique<TLeituraLiquidacao>(std::move(l))); }
};

const TTabelas& tabelas()
{
    static const TTabelas t = [] {
        TTabelas r;
        // ---- CNAB 400 ----
        r.add(leitura400("341", {L(27, 4, "Agência"), L(33, 5, "Conta"), L(109, 5, "Número do arquivo")},
                         marcas({"101", "102"}, valores400(127, 8)), {s("06"), s("07"), s("08")},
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
                                 {"28", "DÉBITO DE TARIFAS/CUSTAS"}})));
        r.add(leitura400("237", {L(27, 20, "Código do beneficiário"), L(109, 5, "Número do arquivo")},
                         marcas({"101", "102"}, valores400(71, 11)), {s("06"), s("15"), s("17")},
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
                                 {"30", "Alteração de Outros Dados Rejeitados"}})));
        r.add(leitura400("033", {L(27, 4, "Agência"), L(31, 8, "Conta")}, marcas({"101", "102"}, valores400(63, 8)),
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
                                 {"28", "débito de tarifas/custas"}})));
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
        QList<TRegistroRetorno> bb = marcas({"700"}, {L(73, 8, "Nosso número", TFormato::A), L(153, 13, "Valor do título"),
                                                      L(176, 6, "Data de crédito", TFormato::D6), L(182, 7, "Tarifa"),
                                                      L(306, 13, "Valor creditado")});
        bb << marcas({"101", "102"}, valores400(64, 17, 182));
        r.add(leitura400("001", {L(27, 4, "Agência"), L(32, 8, "Conta"), L(101, 7, "Número do arquivo"), L(150, 7, "Convênio")},
                         bb, liquidacoesBB, ocorrenciasBB));
        // Caixa: the our-number of its CNAB 400 detail lacks the three zeros its 11 digits begin with.
        QList<TCampo> caixa{L(65, 8, "Nosso número", TFormato::A), L(153, 13, "Valor do título"), L(176, 13, "Tarifa"),
                            L(254, 13, "Valor creditado"), L(294, 6, "Data de crédito", TFormato::D6)};
        r.add(leitura400("104", {L(27, 4, "Agência"), L(34, 8, "Conta")}, marcas({"101", "102"}, caixa), {s("21"), s("22")},
                         textos({{"01", "Entrada Confirmada"},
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
                                 {"99", "Rejeição do Título"}})));
        r.add(leitura400("756", {L(27, 4, "Agência"), L(32, 9, "Código do beneficiário")},
                         marcas({"102"}, {L(67, 7, "Nosso número", TFormato::A), L(153, 13, "Valor do título"),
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
                         marcas({"102"}, {L(48, 15, "Nosso número", TFormato::A), L(153, 13, "Valor do título"),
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
        r.add(leitura240("001", header240Conta(), L(47, 8, "Nosso número", TFormato::A), 82, 199, 146));
        r.add(leitura240("033", header240Conta(), L(45, 8, "Nosso número", TFormato::A), 78, 194, 146));
        r.add(leitura240("756", header240Conta(), L(40, 7, "Nosso número", TFormato::A), 82, 199, 138));
        r.add(leitura240("104", {L(19, 14, "CNPJ"), L(53, 5, "Agência"), L(59, 6, "Código do beneficiário")},
                         L(42, 15, "Nosso número", TFormato::A), 82, 199, 146));
        // Sicredi: the FEBRABAN frame's our-number field, its number on the left.
        r.add(leitura240("748", header240Conta(), L(38, 20, "Nosso número", TFormato::A), 82, 199, 146));
        return r;
    }();
    return t;
}

} // namespace cnab_liquidacao
using cnab_liquidacao::tabelas;

const Cnab::TCampo* Cnab::CampoDe(const TRegistro& r, const QString& sNome)
{
    for (const TCampo& c : r.campos)
        if (c.nome == sNome)
            return &c;
    return nullptr;
}

const Cnab::TLeituraLiquidacao* Cnab::LeituraLiquidacao(const QString& sBanco, bool b240)
{
    for (const auto& l : tabelas().lista)
        if (l->sBanco == sBanco && l->b240 == b240)
            return l.get();
    return nullptr;
}

bool Cnab::IdentificaLiquidacao(const QString& p, QString& sBanco, bool& b240, QString& sErro)
{
    if (p.startsWith(QStringLiteral("02RETORNO")) && p.size() == 400) {
        sBanco = p.mid(76, 3);
        b240 = false;
        if (!LeituraLiquidacao(sBanco, false)) {
            sErro = s("Arquivo de retorno não pertence aos bancos: ITAU, BRADESCO, BANCO DO BRASIL, SANTANDER ,CAIXA "
                      "ECONOMICA FEDERAL, SICOOB ou SICREDI.");
            return false;
        }
        return true;
    }
    if (p.size() == 240 && p.at(142) == QLatin1Char('2')) {
        sBanco = p.left(3);
        if (sBanco == QStringLiteral("353") || sBanco == QStringLiteral("008"))
            sBanco = QStringLiteral("033");
        b240 = true;
        if (LeituraLiquidacao(sBanco, true))
            return true;
    }
    sErro = s("Não é um arquivo de  Retorno de cobrança CNAB240 ou CNAB400");
    return false;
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
