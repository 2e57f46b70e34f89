// The reason texts several banks share: FEBRABAN's CNAB 240 list of rejections (code C047), which
// Banco do Brasil and Banestes write in their own case, and Banco do Brasil's CNAB 400 lists,
// which Banco da Amazônia and Cecred take over.
#include "core/Utf8.h"
#include "layouts/cnab/Bancos.h"

namespace cnab_motivos {

QHash<int, QString> lista(std::initializer_list<std::pair<int, const char*>> l)
{
    QHash<int, QString> h;
    for (const auto& [k, v] : l)
        h.insert(k, QString::fromUtf8(v));
    return h;
}

// "NN-" in front of each text.
QHash<int, QString> comCodigo(QHash<int, QString> h)
{
    for (auto it = h.begin(); it != h.end(); ++it)
        it.value() = QString::number(it.key()).rightJustified(2, QLatin1Char('0')) + QLatin1Char('-') + it.value();
    return h;
}

} // namespace cnab_motivos

const QHash<int, QString>& Cnab::RecusasFebraban240()
{
    static const QHash<int, QString> h = cnab_motivos::lista({
        {1, "Código do banco inválido"}, {2, "Código do registro detalhe inválido"}, {3, "Código do segmento inválido"},
        {4, "Código de movimento não permitido para a carteira"}, {5, "Código de movimento inválido"},
        {6, "Tipo/número de inscrição do cedente inválidos"}, {7, "Agência/conta/DV inválido"}, {8, "Nosso número inválido"},
        {9, "Nosso número duplicado"}, {10, "Carteira inválida"}, {11, "Forma de cadastramento do título inválido"},
        {12, "Tipo de documento inválido"}, {13, "Identificação da emissão do bloqueto inválida"},
        {14, "Identificação da distribuição do bloqueto inválida"}, {15, "Características da cobrança incompatíveis"},
        {16, "Data de vencimento inválida"}, {17, "Data de vencimento anterior à data de emissão"},
        {18, "Vencimento fora do prazo de operação"},
        {19, "Título a cargo de bancos correspondentes com vencimento inferior a XX dias"},
        {20, "Valor do título inválido"}, {21, "Espécie do título inválida"}, {22, "Espécie não permitida para a carteira"},
        {23, "Aceite inválido"}, {24, "Data da emissão inválida"}, {25, "Data da emissão posterior à data de entrada"},
        {26, "Código de juros de mora inválido"}, {27, "Valor/taxa de juros de mora inválido"},
        {28, "Código do desconto inválido"}, {29, "Valor do desconto maior ou igual ao valor do título"},
        {30, "Desconto a conceder não confere"}, {31, "Concessão de desconto - já existe desconto anterior"},
        {32, "Valor do IOF inválido"}, {33, "Valor do abatimento inválido"},
        {34, "Valor do abatimento maior ou igual ao valor do título"}, {35, "Valor a conceder não confere"},
        {36, "Concessão de abatimento - já existe abatimento anterior"}, {37, "Código para protesto inválido"},
        {38, "Prazo para protesto inválido"}, {39, "Pedido de protesto não permitido para o título"},
        {40, "Título com ordem de protesto emitida"},
        {41, "Pedido de cancelamento/sustação para títulos sem instrução de protesto"},
        {42, "Código para baixa/devolução inválido"}, {43, "Prazo para baixa/devolução inválido"},
        {44, "Código da moeda inválido"}, {45, "Nome do sacado não informado"},
        {46, "Tipo/número de inscrição do sacado inválidos"}, {47, "Endereço do sacado não informado"},
        {48, "CEP inválido"}, {49, "CEP sem praça de cobrança (não localizado)"},
        {50, "CEP referente a um banco correspondente"}, {51, "CEP incompatível com a unidade da federação"},
        {52, "Unidade da federação inválida"}, {53, "Tipo/número de inscrição do sacador/avalista inválidos"},
        {54, "Sacador/avalista não informado"}, {55, "Nosso número no banco correspondente não informado"},
        {56, "Código do banco correspondente não informado"}, {57, "Código da multa inválido"},
        {58, "Data da multa inválida"}, {59, "Valor/percentual da multa inválido"},
        {60, "Movimento para título não cadastrado"}, {61, "Alteração da agência cobradora/DV inválida"},
        {62, "Tipo de impressão inválido"}, {63, "Entrada para título já cadastrado"}, {64, "Número da linha inválido"},
        {65, "Código do banco para débito inválido"}, {66, "Agência/conta/DV para débito inválido"},
        {67, "Dados para débito incompatível com a identificação da emissão do bloqueto"},
        {68, "Débito automático agendado"}, {69, "Débito não agendado - erro nos dados da remessa"},
        {70, "Débito não agendado - sacado não consta do cadastro de autorizante"},
        {71, "Débito não agendado - cedente não autorizado pelo sacado"},
        {72, "Débito não agendado - cedente não participa da modalidade débito automático"},
        {73, "Débito não agendado - código de moeda diferente de real (R$)"},
        {74, "Débito não agendado - data vencimento inválida"},
        {75, "Débito não agendado, conforme seu pedido, título não registrado"},
        {88, "Arquivo em duplicidade"}, {99, "Contrato inexistente"}});
    return h;
}

const QHash<int, QString>& Cnab::RecusasBrasil400()
{
    static const QHash<int, QString> h = cnab_motivos::comCodigo(cnab_motivos::lista({
        {1, "Identificação inválida"}, {2, "Variação da carteira inválida"}, {3, "Valor dos juros por um dia inválido"},
        {4, "Valor do desconto inválido"}, {5, "Espécie de título inválida para carteira"},
        {6, "Espécie de valor variável inválido"}, {7, "Prefixo da agência usuária inválido"},
        {8, "Valor do título/apólice inválido"}, {9, "Data de vencimento inválida"},
        {10, "Fora do prazo/só admissível na carteira"}, {11, "Inexistência de margem para desconto"},
        {12, "O banco não tem agência na praça do sacado"}, {13, "Razões cadastrais"},
        {14, "Sacado interligado com o sacador (só admissível em cobrança simples, carteiras 11 e 17)"},
        {15, "Título sacado contra órgão do poder público (só admissível na carteira 11 e sem ordem de protesto)"},
        {16, "Título preenchido de forma irregular"}, {17, "Título rasurado"},
        {18, "Endereço do sacado não localizado ou incompleto"}, {19, "Código do cedente inválido"},
        {20, "Nome/endereço do cliente não informado (ECT)"}, {21, "Carteira inválida"},
        {22, "Quantidade de valor variável inválida"}, {23, "Faixa nosso número excedida"},
        {24, "Valor do abatimento inválido"}, {25, "Novo número do título dado pelo cedente inválido (seu número)"},
        {26, "Valor do IOF de seguro inválido"}, {27, "Nome do sacado/cedente inválido ou não informado"},
        {28, "Data do novo vencimento inválida"}, {29, "Endereço não informado"},
        {30, "Registro de título já liquidado"}, {31, "Número do borderô inválido"},
        {32, "Nome da pessoa autorizada inválido"}, {33, "Nosso número já existente"},
        {34, "Número da prestação do contrato inválido"}, {35, "Percentual de desconto inválido"},
        {36, "Dias para fichamento de protesto inválido"}, {37, "Data de emissão do título inválida"},
        {38, "Data do vencimento anterior a data da emissão do título"},
        {39, "Comando de alteração indevido para a carteira"}, {40, "Tipo de moeda inválido"},
        {41, "Abatimento não permitido"}, {42, "CEP/UF inválido/não compatíveis (ECT)"},
        {43, "Código de unidade variável incompatível com a data de emissão do título"},
        {44, "Dados para débito ao sacado inválidos"}, {45, "Carteira/variação encerrada"}, {46, "Convênio encerrado"},
        {47, "Título tem valor diverso do informado"}, {48, "Motivo de baixa inválido para a carteira"},
        {49, "Abatimento a cancelar não consta do título"}, {50, "Comando incompatível com a carteira"},
        {51, "Código do convenente inválido"}, {52, "Abatimento igual ou maior que o valor do título"},
        {53, "Título já se encontra na situação pretendida"}, {54, "Título fora do prazo admitido para a conta 1"},
        {55, "Novo vencimento fora dos limites da carteira"}, {56, "Título não pertence ao convenente"},
        {57, "Variação incompatível com a carteira"}, {58, "Impossível a transferência para a carteira indicada"},
        {59, "Título vencido em transferência para a carteira 51"},
        {60, "Título com prazo superior a 179 dias em transferência para carteira 51"},
        {61, "Título já foi fichado para protesto"},
        {62, "Alteração da situação de débito inválida para o código de responsabilidade"},
        {63, "DV do nosso número inválido"}, {64, "Título não passível de débito/baixa - situação anormal"},
        {65, "Título com ordem de não protestar - não pode ser encaminhado a cartório"},
        {66, "Número do documento do sacado (CNPJ/CPF) inválido"}, {67, "Título/carnê rejeitado"},
        {68, "Código/Data/Percentual de multa inválido"}, {69, "Valor/Percentual de juros inválido"},
        {70, "Título já se encontra isento de juros"}, {71, "Código de juros inválido"},
        {72, "Prefixo da agência cobradora inválido"}, {73, "Número do controle do participante inválido"},
        {74, "Cliente não cadastrado no CIOPE (desconto/vendor)"},
        {75, "Quantidade de dias do prazo limite para recebimento de título vencido inválido"},
        {76, "Título excluído automaticamente por decurso de prazo CIOPE (desconto/vendor)"},
        {77, "Título vencido transferido para a conta 1 - carteira vinculada"}, {80, "Nosso número inválido"},
        {81, "Data para concessão do desconto inválida"}, {82, "CEP do sacado inválido"},
        {83, "Carteira/variação não localizada no cedente"}, {84, "Título não localizado na existencia"},
        {99, "Outros motivos"}}));
    return h;
}

const QHash<int, QString>& Cnab::BaixasBrasil(bool b400)
{
    static const QHash<int, QString> comum = cnab_motivos::comCodigo(cnab_motivos::lista({
        {0, "Solicitada pelo cliente"}, {14, "Protestado"}, {18, "Por alteração de carteira"}, {19, "Débito automático"},
        {31, "Liquidado anteriormente"}, {32, "Habilitado em processo"}, {33, "Incobrável por nosso intermédio"},
        {34, "Transferido para créditos em liquidação"}, {46, "Por alteração da variação"},
        {47, "Por alteração da variação"}, {51, "Acerto"}, {90, "Baixa automática"}}));
    static const QHash<int, QString> h400 = [] {
        QHash<int, QString> h = comum;
        h.insert(15, s("15-Protestado"));
        return h;
    }();
    static const QHash<int, QString> h240 = [] {
        QHash<int, QString> h = comum;
        h.insert(15, s("15-Título Excluído"));
        return h;
    }();
    return b400 ? h400 : h240;
}

const QHash<int, QString>& Cnab::LiquidacoesBrasil400()
{
    static const QHash<int, QString> h = cnab_motivos::comCodigo(cnab_motivos::lista({
        {1, "Liquidação normal"}, {2, "Liquidação parcial"}, {3, "Liquidação por saldo"},
        {4, "Liquidação com cheque a compensar"}, {5, "Liquidação de título sem registro (carteira 7 tipo 4)"},
        {7, "Liquidação na apresentação"}, {9, "Liquidação em cartório"}}));
    return h;
}

const QHash<int, QString>& Cnab::EntradasBrasil()
{
    static const QHash<int, QString> h = cnab_motivos::comCodigo(cnab_motivos::lista({
        {0, "Por meio magnético"}, {11, "Por via convencional"}, {16, "Por alteração do código do cedente"},
        {17, "Por alteração da variação"}, {18, "Por alteração de carteira"}}));
    return h;
}

const QHash<int, QString>& Cnab::TipoCobrancaBrasil()
{
    static const QHash<int, QString> h = cnab_motivos::comCodigo(cnab_motivos::lista({
        {0, "Transferência de título de cobrança simples para descontada ou vice-versa"},
        {52, "Reembolso de título vendor ou descontado"}}));
    return h;
}

const QHash<int, QString>& Cnab::TarifasBrasil240()
{
    static const QHash<int, QString> h = cnab_motivos::comCodigo(cnab_motivos::lista({
        {1, "Tarifa de Extrato de Posição"}, {2, "Tarifa de Manutenção de Título Vencido"}, {3, "Tarifa de Sustação"},
        {4, "Tarifa de Protesto"}, {5, "Tarifa de Outras Instruções"}, {6, "Tarifa de Outras Ocorrências"},
        {7, "Tarifa de Envio de Duplicata ao Sacado"}, {8, "Custas de Protesto"}, {9, "Custas de Sustação de Protesto"},
        {10, "Custas de Cartório Distribuidor"}, {11, "Custas de Edital"},
        {12, "Tarifa Sobre Devolução de Título Vencido"}, {13, "Tarifa Sobre Registro Cobrada na Baixa/Liquidação"},
        {14, "Tarifa Sobre Reapresentação Automática"}, {15, "Tarifa Sobre Rateio de Crédito"},
        {16, "Tarifa Sobre Informações Via Fax"}, {17, "Tarifa Sobre Prorrogação de Vencimento"},
        {18, "Tarifa Sobre Alteração de Abatimento/Desconto"}, {19, "Tarifa Sobre Arquivo mensal (Em Ser)"},
        {20, "Tarifa Sobre Emissão de Bloqueto Pré-Emitido pelo Banco"}}));
    return h;
}

QString Cnab::OutrosMotivos(const QString& sCodigo)
{
    return sCodigo.trimmed().left(2).rightJustified(2, QLatin1Char('0')) + s(" - Outros Motivos");
}

void Cnab::AcrescentaMotivo(TZvTitulo& t, const QString& sCodigo, const QString& sTexto)
{
    t.MotivoRejeicaoComando << sCodigo;
    t.DescricaoMotivoRejeicaoComando << sTexto;
}

QStringList Cnab::MotivosSegmentoT(const QString& l, int n)
{
    QStringList r;
    if (l.mid(13, 1) != QStringLiteral("T"))
        return r;
    for (int i = 0; i < n; ++i)
        if (const QString m = l.mid(213 + 2 * i, 2); !m.trimmed().isEmpty())
            r << m;
    return r;
}

void Cnab::CedenteDoCabecalho400(TZvCedente& ced, const QString& h)
{
    ced.Nome = h.mid(46, 30).trimmed();
    ced.setAgencia(h.mid(26, 4).trimmed());
    ced.AgenciaDigito = h.mid(30, 1);
    ced.setConta(h.mid(31, 8).trimmed());
    ced.ContaDigito = h.mid(39, 1);
}
