#pragma once
// The card-terminal library the TEF driver (TFrmTEF) calls: our own client of the shop's TEF
// gateway, with the five calls the driver makes and their results. Texts are 8-bit, in the
// Windows-1252 code page the gateway speaks. The library keeps one configuration and one running
// function for the whole program, as the terminal does.
//
//   ConfiguraIntSiTefInterativoEx  0 configured; another value an error (ResultadoConfiguracao)
//   IniciaFuncaoSiTefInterativo    10000 started: run ContinuaFuncaoSiTefInterativo; else an error
//   ContinuaFuncaoSiTefInterativo  10000 another step (iComando, iTipoCampo, the lengths and the
//                                  buffer say what); 0 the function ended well; else an error
//   FinalizaTransacaoSiTefInterativo  confirms (1) or undoes (0) the last transaction
//   VerificaPresencaPinPad         1 present, 0 not found, -1 failure of the pin-pad access
#include <QByteArray>

namespace CliSiTef {

// Function codes.
constexpr int kFuncaoDebito = 2;
constexpr int kFuncaoCredito = 3;
constexpr int kFuncaoAdministrativa = 110;
constexpr int kContinua = 10000;
// The loop's buffer: 20,000 characters and a terminating zero.
constexpr int kTamanhoBuffer = 20001;

int ConfiguraIntSiTefInterativoEx(const QByteArray& sEnderecoServidor, const QByteArray& sLoja, const QByteArray& sTerminal,
                                  int iReservado, const QByteArray& sParametros);
int IniciaFuncaoSiTefInterativo(int iFuncao, const QByteArray& sValor, const QByteArray& sCupom, const QByteArray& sData,
                                const QByteArray& sHora, const QByteArray& sOperador, const QByteArray& sParamAdic);
// pBuffer holds iTamBuffer bytes: the step's text comes in it; the answer to a step that asks
// for one is written into it before the next call.
int ContinuaFuncaoSiTefInterativo(int& iComando, int& iTipoCampo, short& iTamMinimo, short& iTamMaximo, char* pBuffer,
                                  int iTamBuffer, int iContinua);
void FinalizaTransacaoSiTefInterativo(int iConfirma, const QByteArray& sCupom, const QByteArray& sData, const QByteArray& sHora);
int VerificaPresencaPinPad();

} // namespace CliSiTef
