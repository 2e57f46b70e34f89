#include "fiscal/nfe/preparacao/CalculaCSOSN500.h"

#include "core/Texto.h"
#include "core/Utf8.h"

#include <cmath>

TResultadoCSOSN500 CalculaCSOSN500(const TEntradaCSOSN500& entrada)
{
    TResultadoCSOSN500 r;
    const QString* textos[] = {&entrada.sValorProd, &entrada.sIVA, &entrada.sAliqInterna, &entrada.sAliqPropria};
    const char* const mensagens[] = {
        "O valor do produto está incorreto.",
        "O valor do IVA está incorreto.",
        "O valor da alíquota interna está incorreto.",
        "O valor da alíquota de operação própria está incorreto.",
    };
    double v[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = Texto::StrToFloat(*textos[i], &ok);
        // An infinite or NaN text would give a meaningless amount: refused as no number.
        if (!ok || !std::isfinite(v[i])) {
            r.iCampoInvalido = i;
            r.sMensagem = s(mensagens[i]);
            return r;
        }
    }
    const double valor = v[0], iva = v[1], interna = v[2], propria = v[3];
    if (valor <= 0 || iva <= 0 || interna <= 0 || propria <= 0)
        return r;
    const double base = valor + valor * iva / 100.0;
    r.Base = TCentavos::DeReais(Texto::RoundTo2(base));
    r.ST = TCentavos::DeReais(Texto::RoundTo2(base * interna / 100.0 - valor * propria / 100.0));
    r.dAliquota = interna;
    r.Substituto = TCentavos::DeReais(Texto::RoundTo2(valor * propria / 100.0));
    return r;
}
