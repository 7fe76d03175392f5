// Places a model's vertices: the model matrix, then the frame's projection-view matrix. The normal is
// carried along untransformed, as the crosshair draws flat.
cbuffer PerObject : register(b0) {
  float4x4 matModel;
};

cbuffer PerFrame : register(b1) {
  float4x4 matProjView;
};

struct VS_INPUT {
  float3 vPos : POS;
  float2 vUV : UV;
  float3 vNormal : NORMAL;
  float4 vColor : COLOR;
};

struct VS_OUTPUT {
  float4 vPos : SV_POSITION;
  float2 vUV : COLOR0;
  float3 vNormal : COLOR1;
  float4 vColor : COLOR2;
};

VS_OUTPUT main(VS_INPUT input) {
  VS_OUTPUT output;
  output.vPos = mul(matProjView, mul(matModel, float4(input.vPos, 1.0f)));
  output.vUV = input.vUV;
  output.vNormal = input.vNormal;
  output.vColor = input.vColor;
  return output;
}
